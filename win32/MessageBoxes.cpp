#include "MessageBoxes.h"

#include <commctrl.h>

#include <cstdio>
#include <string>

#include "DescribedBox.h"
#include "WideText.h"

namespace tassula {
namespace {

// What the box about to open is to be, for the hook that meets it.
struct BoxSetup {
    bool keepOpen;
    std::wstring description;
};
thread_local const BoxSetup* opening = nullptr;

// Serves the box's description to a screen reader and, for a question,
// drops every way out of it but its two buttons.
LRESULT CALLBACK ServeBox(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                          DWORD_PTR data) {
    const auto& setup = *reinterpret_cast<const BoxSetup*>(data);
    if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
        if (const LRESULT served = ServeDescribedBox(box, wParam, setup.description); served != 0) {
            return served;
        }
    }
    if (setup.keepOpen) {
        const bool cancel = message == WM_COMMAND && LOWORD(wParam) == IDCANCEL;
        const bool closeCommand = message == WM_SYSCOMMAND && (wParam & 0xFFF0U) == SC_CLOSE;
        if (cancel || closeCommand || message == WM_CLOSE) {
            return 0;
        }
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// Watches this thread's windows while a box opens, and sets the box up as it
// becomes active, before a screen reader can ask it anything.
LRESULT CALLBACK SetUpOpeningBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && opening != nullptr) {
        auto* const box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        if (std::wstring_view(className) == L"#32770") {
            SetWindowSubclass(box, ServeBox, 1, reinterpret_cast<DWORD_PTR>(opening));
            if (opening->keepOpen) {
                EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::wstring Description(const std::wstring& news, const std::wstring& text) {
    return news.empty() ? text : news + L' ' + text;
}

// Opens one standard message box set up as given, and returns its result.
int OpenBox(HWND owner, const std::wstring& title, const std::wstring& text, UINT style,
            const BoxSetup& setup) {
    opening = &setup;
    HHOOK watch = SetWindowsHookExW(WH_CBT, SetUpOpeningBox, nullptr, GetCurrentThreadId());
    const int result = MessageBoxW(owner, text.c_str(), title.c_str(), style);
    UnhookWindowsHookEx(watch);
    opening = nullptr;
    return result;
}

}  // namespace

Answer AskYesNo(HWND owner, std::string_view title, std::string_view prompt, const std::wstring& news) {
    const std::wstring caption = Widen(title);
    const std::wstring text = Widen(prompt);
    const BoxSetup setup{true, Description(news, text)};
    // Should a box be cancelled all the same, it is asked again: the game has
    // no third answer to go on with.
    int result = IDCANCEL;
    while (result == IDCANCEL) {
        result = OpenBox(owner, caption, text, MB_YESNO, setup);
    }
    if (result != IDYES && result != IDNO) {
        std::fprintf(stderr, "Tassula: the question box could not be shown (error %lu)\n", GetLastError());
        ExitProcess(1);
    }
    return result == IDYES ? Answer::Yes : Answer::No;
}

void ShowNotice(HWND owner, std::string_view title, std::string_view text, const std::wstring& news) {
    const std::wstring notice = Widen(text);
    OpenBox(owner, Widen(title), notice, MB_OK, BoxSetup{false, Description(news, notice)});
}

void ShowError(HWND owner, std::string_view title, std::string_view text) {
    std::fprintf(stderr, "Tassula: %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
    MessageBoxW(owner, Widen(text).c_str(), Widen(title).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace tassula
