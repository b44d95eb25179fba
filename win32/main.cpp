#include <windows.h>

#include "Form1.h"

// The window and its event loop; the game runs inside the button's handler
// and ends the process itself. Tab and Enter work as in a dialog.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): Windows' names are not ours
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand) {
    tassula::Form1 form(instance);
    form.Show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(form.Window(), &message) == FALSE) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
