#include <windows.h>

#include "Form1.h"
#include "ProcessEnd.h"

// The window and its event loop; the game runs inside the button's handler
// and ends the process itself. Tab and Enter work as in a dialog.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): Windows' names are not ours
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand) {
    // Any DLL loaded from now on comes from the system folder, never from the
    // folder the game runs in: a download folder or a USB stick may hold any
    // file beside it.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Screen readers reach the boxes' own accessible objects through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    tassula::ProcessEnd end;
    tassula::Form1 form(instance, end);
    end.ReportOver(form.Window());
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
