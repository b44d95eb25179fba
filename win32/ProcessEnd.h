#pragma once

#include <windows.h>

#include "ProgramEnd.h"

namespace tassula {

// Ends Tassula.exe's process at once: status 0 on Finish; on Fail after a
// modal error report over the window, also written to the standard error
// stream, with status 1.
class ProcessEnd final : public ProgramEnd {
public:
    // The window that a report is shown over.
    void ReportOver(HWND window) noexcept { window_ = window; }

private:
    void OnFinish() override;
    void OnFail(std::string_view title, std::string_view report) override;

    HWND window_ = nullptr;
};

}  // namespace tassula
