#pragma once

#include <exception>
#include <string_view>

#include "FailureReport.h"

namespace tassula {

// How the program ends, from inside the game's waits, in every front end:
// cleanly when the game is over or the player closes the window, or with a
// report of what failed. Each front end ends its process (or its page) its
// own way; tests observe instead.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;

    // The game is over, or the player closed the window.
    [[noreturn]] void Finish() {
        OnFinish();
        std::terminate();
    }
    // Something the game needs failed: the report says what, over the
    // window, and the program then ends as failed.
    [[noreturn]] void Fail(std::string_view title, std::string_view report) {
        OnFail(title, report);
        std::terminate();
    }
    // A picture cannot be shown: the report names the file, the folder it was
    // looked for in, and why, as a parent or teacher needs it.
    [[noreturn]] void FailPicture(std::string_view fileName, std::string_view folder,
                                  std::string_view reason) {
        Fail(FailureReportTitle, PictureFailureReport(fileName, folder, reason));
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
    virtual void OnFail(std::string_view title, std::string_view report) = 0;
};

}  // namespace tassula
