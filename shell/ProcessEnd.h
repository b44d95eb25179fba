#pragma once

#include <QPointer>
#include <QWidget>

#include "ProgramEnd.h"

namespace tassula {

// Ends the desktop program's process at once: status 0 on Finish; on Fail
// after a modal error report over the window, also written to the standard
// error stream, with status 1.
class ProcessEnd final : public ProgramEnd {
public:
    // The window that a report is shown over.
    void ReportOver(QWidget& window) { window_ = &window; }

private:
    void OnFinish() override;
    void OnFail(std::string_view title, std::string_view report) override;

    QPointer<QWidget> window_;
};

}  // namespace tassula
