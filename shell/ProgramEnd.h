#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace tassula {

// How the program ends, from inside the game's nested event loops. The
// desktop ends the process; tests observe instead.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;

    // The game is over, or the player closed the window: a clean end.
    [[noreturn]] void Finish() {
        OnFinish();
        std::terminate();
    }
    // Something the game needs failed: report why over the window, then end.
    [[noreturn]] void Fail(QWidget* window, const QString& report) {
        OnFail(window, report);
        std::terminate();
    }

protected:
    ProgramEnd() = default;
    ProgramEnd(const ProgramEnd&) = default;
    ProgramEnd(ProgramEnd&&) = default;
    ProgramEnd& operator=(const ProgramEnd&) = default;
    ProgramEnd& operator=(ProgramEnd&&) = default;

private:
    // Neither may return; one that did would leave the game running on.
    virtual void OnFinish() = 0;
    virtual void OnFail(QWidget* window, const QString& report) = 0;
};

// Ends the process at once: status 0 on Finish; on Fail after a modal error
// report, also written to the standard error stream, with status 1.
class ProcessEnd final : public ProgramEnd {
    void OnFinish() override;
    void OnFail(QWidget* window, const QString& report) override;
};

}  // namespace tassula
