#include "ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#include "MessageBoxes.h"
#include "QtText.h"

namespace tassula {

// The game runs inside the button's handler and never returns to the main
// event loop, so the process is ended directly: nothing of the game, and no
// destructor that might touch the half-unwound event loops, runs after it.
void ProcessEnd::OnFinish() { std::_Exit(EXIT_SUCCESS); }

void ProcessEnd::OnFail(std::string_view title, std::string_view report) {
    std::fprintf(stderr, "tassula: %.*s\n", static_cast<int>(report.size()), report.data());
    std::fflush(stderr);
    MakeErrorBox(window_, ToQString(title), ToQString(report))->exec();
    std::_Exit(EXIT_FAILURE);
}

}  // namespace tassula
