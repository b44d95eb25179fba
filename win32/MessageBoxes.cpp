#include "MessageBoxes.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "WideText.h"

namespace tassula {
namespace {

// Drops every way out of a question box but its two buttons.
LRESULT CALLBACK KeepQuestionOpen(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                  DWORD_PTR /*data*/) {
    const bool cancel = message == WM_COMMAND && LOWORD(wParam) == IDCANCEL;
    const bool closeCommand = message == WM_SYSCOMMAND && (wParam & 0xFFF0U) == SC_CLOSE;
    if (cancel || closeCommand || message == WM_CLOSE) {
        return 0;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// Watches this thread's windows while a question box opens, and guards the
// box as it becomes active.
LRESULT CALLBACK GuardQuestionBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        auto* const box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring_view(className) == L"#32770") {
            SetWindowSubclass(box, KeepQuestionOpen, 1, 0);
            EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

Answer AskYesNo(HWND owner, std::string_view title, std::string_view prompt) {
    const std::wstring caption = Widen(title);
    const std::wstring text = Widen(prompt);
    HHOOK guard = SetWindowsHookExW(WH_CBT, GuardQuestionBox, nullptr, GetCurrentThreadId());
    // Should a box be cancelled all the same, it is asked again: the game has
    // no third answer to go on with.
    int result = IDCANCEL;
    while (result == IDCANCEL) {
        result = MessageBoxW(owner, text.c_str(), caption.c_str(), MB_YESNO);
    }
    UnhookWindowsHookEx(guard);
    if (result != IDYES && result != IDNO) {
        std::fprintf(stderr, "Tassula: the question box could not be shown (error %lu)\n", GetLastError());
        ExitProcess(1);
    }
    return result == IDYES ? Answer::Yes : Answer::No;
}

void ShowNotice(HWND owner, std::string_view title, std::string_view text) {
    MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), MB_OK);
}

void ShowError(HWND owner, std::string_view title, std::string_view text) {
    std::fprintf(stderr, "Tassula: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace tassula
