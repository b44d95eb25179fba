#include "ProcessEnd.h"

#include "MessageBoxes.h"

namespace tassula {

// The game runs inside the button's handler and never returns to the main
// message loop, so the process is ended directly.
void ProcessEnd::OnFinish() { ExitProcess(0); }

void ProcessEnd::OnFail(std::string_view title, std::string_view report) {
    ShowError(window_, title, report);
    ExitProcess(1);
}

}  // namespace tassula
