// Reads and works Tassula.exe from outside, in the same Wine prefix, the
// way assistive technology and a test robot do on Windows: Win32 window
// queries, MSAA and WinEvents, button clicks and close requests. It knows
// nothing of the program's code. It reads one command a line on standard
// input and answers one line starting with "= " (then fields separated by
// tabs, UTF-8, or "ERR" and why): any other line is not its answer but
// Wine's report of its crash. The commands:
//   main MS        the main window, once it is there: title, client width
//                  and height, the button's caption, whether it is enabled
//                  and has the focus, and the picture area's MSAA name
//   box MS         the next message box of the program, once it is there:
//                  title, text (line breaks as \n), button labels (|),
//                  then the main window's
//                  caption, enabled state and picture name at that moment
//   press LABEL    clicks the box's button of that label
//   close-box      asks the box to close, as its close button does
//   escape-box     sends the box the Escape key's command
//   close-main     asks the main window to close, as its close button does
//   open MS        the box is still open after that many milliseconds
//   gone MS        the box has closed within that many milliseconds
//   renames MS     waits until the picture's name change has been announced
//                  (again) since the last ask; the announcements, and the
//                  name now
//   state MS CAPTION<tab>NAME  waits until the button reads CAPTION and the
//                  picture is named NAME (* for any)
//   version PATH   the version resource of a program file
//   icons PATH     the images of a program file's icon: width x height x bits
//   manifest PATH  the manifest of a program file, on one line
#include <windows.h>

#include <oleacc.h>

#include "RobotText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using robot::Field;
using robot::Narrow;

using Clock = std::chrono::steady_clock;

std::wstring Widen(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Join(const std::vector<std::string>& fields, char separator = '\t') {
    std::string joined;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (index > 0) {
            joined += separator;
        }
        joined += fields[index];
    }
    return joined;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// A button's label as a screen reader says it, without the & of its
// access key.
std::wstring Label(std::wstring text) {
    std::erase(text, L'&');
    return text;
}

std::wstring AccessibleName(HWND window) {
    IAccessible* accessible = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
    if (FAILED(found)) {
        return L"<no MSAA object: " + std::to_wstring(static_cast<unsigned long>(found)) + L">";
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result;
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        result = name;
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

// Serves this thread's messages (the WinEvents among them) for a while.
void Serve(int milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
            DispatchMessageW(&message);
        }
    }
}

template <typename Found>
auto WaitFor(int milliseconds, Found found) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        if (auto result = found(); result || Clock::now() >= end) {
            return result;
        }
        Serve(20);
    }
}

HWND mainWindow = nullptr;
HWND box = nullptr;
HWND lastBox = nullptr;
HWND picture = nullptr;
int renames = 0;

void CALLBACK OnEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child,
                      DWORD /*thread*/, DWORD /*time*/) {
    if (event == EVENT_OBJECT_NAMECHANGE && window == picture && window != nullptr && child == CHILDID_SELF &&
        (object == OBJID_CLIENT || object == OBJID_WINDOW)) {
        ++renames;
    }
}

HWND FindMain() { return FindWindowW(L"Tassula.Form1", nullptr); }

HWND FindBox() {
    struct Search {
        DWORD process;
        HWND found;
    } search{0, nullptr};
    GetWindowThreadProcessId(mainWindow, &search.process);
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto* wanted = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == wanted->process && window != lastBox && IsWindowVisible(window) != FALSE &&
                ClassOf(window) == L"#32770") {
                wanted->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread.hwndFocus;
}

std::string MainState() {
    HWND button = GetDlgItem(mainWindow, IDOK);
    return Join({Narrow(TextOf(button)), IsWindowEnabled(button) != FALSE ? "enabled" : "disabled",
                 FocusOf(mainWindow) == button ? "focused" : "unfocused", Narrow(AccessibleName(picture))});
}

std::string Main(int milliseconds) {
    mainWindow =
        WaitFor(milliseconds, [] { return IsWindowVisible(FindMain()) != FALSE ? FindMain() : nullptr; });
    if (mainWindow == nullptr) {
        return "ERR the main window did not appear";
    }
    picture = GetDlgItem(mainWindow, 2);
    DWORD process = 0;
    GetWindowThreadProcessId(mainWindow, &process);
    SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, OnEvent, process, 0,
                    WINEVENT_OUTOFCONTEXT);
    // A window just shown takes the focus as it is activated.
    WaitFor(milliseconds, [] { return FocusOf(mainWindow) == GetDlgItem(mainWindow, IDOK); });
    RECT client{};
    GetClientRect(mainWindow, &client);
    return Join({Narrow(TextOf(mainWindow)), std::to_string(client.right), std::to_string(client.bottom),
                 MainState()});
}

std::string Box(int milliseconds) {
    box = WaitFor(milliseconds, FindBox);
    if (box == nullptr) {
        return "ERR no box appeared";
    }
    lastBox = box;
    Serve(50);    // the box fills in its buttons as it opens
    renames = 0;  // what follows the box is news
    std::vector<std::string> labels;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Button" && IsWindowVisible(child) != FALSE) {
            labels.push_back(Narrow(Label(TextOf(child))));
        }
    }
    std::wstring text(1024, L'\0');
    text.resize(GetDlgItemTextW(box, 0xFFFF, text.data(), 1024));
    return Join({Narrow(TextOf(box)), Field(text), Join(labels, '|'), MainState()});
}

std::string Press(const std::wstring& label) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Button" && Label(TextOf(child)) == label) {
            PostMessageW(child, BM_CLICK, 0, 0);
            return "pressed";
        }
    }
    return "ERR the box has no button " + Narrow(label);
}

std::string Version(const std::wstring& path) {
    DWORD ignored = 0;
    std::vector<char> data(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    if (data.empty() ||
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) == 0) {
        return "ERR no version resource";
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
    DWORD* translation = nullptr;
    VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                   &length);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%u.%u.%u.%u\t%04X/%04X", HIWORD(fixed->dwFileVersionMS),
                  LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                  LOWORD(fixed->dwFileVersionLS), LOWORD(*translation), HIWORD(*translation));
    std::vector<std::string> result{numbers};
    for (const wchar_t* key : {L"FileVersion", L"ProductVersion", L"ProductName", L"FileDescription",
                               L"Comments", L"InternalName", L"LegalTrademarks", L"OriginalFilename"}) {
        wchar_t* value = nullptr;
        const std::wstring query = L"\\StringFileInfo\\040904B0\\" + std::wstring(key);
        const bool found =
            VerQueryValueW(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) != FALSE;
        result.push_back(Narrow(key) + "=" + (found ? Narrow(value) : "<missing>"));
    }
    return Join(result);
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE Width, Height, Colours, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    WORD Id;
};
#pragma pack(pop)

std::string Icons(const std::wstring& path) {
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC group = module != nullptr ? FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON) : nullptr;
    if (group == nullptr) {
        return "ERR no icon group 1";
    }
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
    std::vector<std::string> result;
    for (WORD index = 0; index < count; ++index) {
        GroupIconEntry entry{};
        std::memcpy(&entry, bytes + 6 + index * sizeof entry, sizeof entry);
        result.push_back(std::to_string(entry.Width) + "x" + std::to_string(entry.Height) + "x" +
                         std::to_string(entry.BitCount));
    }
    FreeLibrary(module);
    return Join(result);
}

std::string Manifest(const std::wstring& path) {
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC found = module != nullptr ? FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST) : nullptr;
    if (found == nullptr) {
        return "ERR no manifest 1";
    }
    std::string text(static_cast<const char*>(LockResource(LoadResource(module, found))),
                     SizeofResource(module, found));
    FreeLibrary(module);
    std::replace_if(
        text.begin(), text.end(),
        [](char letter) { return letter == '\r' || letter == '\n' || letter == '\t'; }, ' ');
    return text;
}

std::string Run(const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
    if (command == "main") {
        return Main(std::stoi(argument));
    }
    if (command == "version") {
        return Version(Widen(argument));
    }
    if (command == "icons") {
        return Icons(Widen(argument));
    }
    if (command == "manifest") {
        return Manifest(Widen(argument));
    }
    if (mainWindow == nullptr) {
        return "ERR ask for the main window first";
    }
    if (command == "box") {
        return Box(std::stoi(argument));
    }
    if (command == "renames") {
        WaitFor(std::stoi(argument), [] { return renames > 0; });
        if (renames == 0) {
            return "ERR no new picture was announced";
        }
        std::string result = std::to_string(renames) + "\t" + Narrow(AccessibleName(picture));
        renames = 0;
        return result;
    }
    if (command == "state") {
        const std::size_t blank = argument.find(' ');
        const std::size_t tab = argument.find('\t');
        const std::wstring caption = Widen(argument.substr(blank + 1, tab - blank - 1));
        const std::wstring name = Widen(argument.substr(tab + 1));
        HWND button = GetDlgItem(mainWindow, IDOK);
        const bool reached = WaitFor(std::stoi(argument.substr(0, blank)), [&] {
            return TextOf(button) == caption && (name == L"*" || AccessibleName(picture) == name);
        });
        return reached ? MainState() : "ERR the main window stayed at " + MainState();
    }
    if (command == "close-main") {
        PostMessageW(mainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
        return "asked";
    }
    if (box == nullptr) {
        return "ERR no box yet";
    }
    if (command == "press") {
        return Press(Widen(argument));
    }
    if (command == "close-box") {
        PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        return "asked";
    }
    if (command == "escape-box") {
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        return "asked";
    }
    if (command == "open") {
        Serve(std::stoi(argument));
        return IsWindow(box) != FALSE && IsWindowVisible(box) != FALSE ? "open" : "ERR the box closed";
    }
    if (command == "gone") {
        const bool gone = WaitFor(std::stoi(argument),
                                  [] { return IsWindow(box) == FALSE || IsWindowVisible(box) == FALSE; });
        return gone ? "gone" : "ERR the box is still open";
    }
    return "ERR unknown command " + command;
}

}  // namespace

int main() {
    CoInitialize(nullptr);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        if (line == "quit") {
            break;
        }
        std::printf("= %s\n", Run(line).c_str());
        std::fflush(stdout);
    }
    CoUninitialize();
    return 0;
}
