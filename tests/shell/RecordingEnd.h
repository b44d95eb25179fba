#pragma once

#include <QString>
#include <string_view>

#include "ProgramEnd.h"
#include "QtText.h"

namespace tassula::testing {

// Thrown instead of ending the process, so that a test can look on.
struct ProgramEnded {
    bool Failed;
};

class RecordingEnd final : public ProgramEnd {
public:
    [[nodiscard]] const QString& Report() const noexcept { return report_; }

private:
    void OnFinish() override { throw ProgramEnded{false}; }
    void OnFail(std::string_view /*title*/, std::string_view report) override {
        report_ = ToQString(report);
        throw ProgramEnded{true};
    }

    QString report_;
};

}  // namespace tassula::testing
