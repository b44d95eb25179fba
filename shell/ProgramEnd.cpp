#include "ProgramEnd.h"

#include <cstdio>
#include <cstdlib>

#include "FailureReport.h"
#include "MessageBoxes.h"
#include "QtText.h"

namespace tassula {

// The game runs inside the button's handler and never returns to the main
// event loop, so the process is ended directly: nothing of the game, and no
// destructor that might touch the half-unwound event loops, runs after it.
void ProcessEnd::OnFinish() { std::_Exit(EXIT_SUCCESS); }

void ProcessEnd::OnFail(QWidget* window, const QString& report) {
    std::fprintf(stderr, "tassula: %s\n", report.toLocal8Bit().constData());
    std::fflush(stderr);
    MakeErrorBox(window, ToQString(FailureReportTitle), report)->exec();
    std::_Exit(EXIT_FAILURE);
}

}  // namespace tassula
