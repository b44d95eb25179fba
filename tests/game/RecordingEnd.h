#pragma once

#include <string>
#include <string_view>

#include "ProgramEnd.h"

namespace tassula::testing {

// Thrown instead of ending the program, so that a test can look on.
struct ProgramEnded {
    bool Failed;
};

// An end of the program that records the report and comes back to the test.
class RecordingEnd final : public ProgramEnd {
public:
    [[nodiscard]] const std::string& Title() const noexcept { return title_; }
    [[nodiscard]] const std::string& Report() const noexcept { return report_; }

private:
    void OnFinish() override { throw ProgramEnded{false}; }
    void OnFail(std::string_view title, std::string_view report) override {
        title_ = title;
        report_ = report;
        throw ProgramEnded{true};
    }

    std::string title_;
    std::string report_;
};

}  // namespace tassula::testing
