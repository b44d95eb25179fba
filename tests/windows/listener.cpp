// Listens to Tassula.exe as a screen reader on Windows does, from a process
// of its own in the same Wine prefix: out-of-context WinEvent hooks on the
// program's process, and each object's name, description and text read
// through MSAA at the moment the event is handled, as a screen reader reads
// them. It knows nothing of the program's code. It waits for the program's
// window, then writes one line an event to standard output (fields separated
// by tabs, UTF-8, line breaks as \n), the time first, in milliseconds of the
// system's tick count:
//   TIME box TITLE DESCRIPTION TEXT BUTTON   a message box came to the
//                                          foreground: its title, its
//                                          accessible description, its static
//                                          text and the focused button's name
//   TIME focus NAME                        another window of the program came
//                                          to the foreground: the name of
//                                          what has the focus in it
//   TIME live NAME                         a live region changed
//   TIME name NAME focused|unfocused       an object's name changed
//   TIME description TEXT focused|unfocused  an object's description changed
//   TIME alert ROLE NAME                   an alert was raised
//   TIME end STATUS                        the program's process ended
// and ends after the last.
#include <windows.h>

#include <oleacc.h>

#include "RobotText.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using robot::Field;

DWORD programProcess = 0;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// An accessible object and the child it stands for.
// A text that an accessible object gave, freed.
std::wstring Taken(HRESULT status, BSTR text) {
    std::wstring taken = SUCCEEDED(status) && text != nullptr ? text : L"";
    SysFreeString(text);
    return taken;
}

struct Accessible {
    IAccessible* object = nullptr;
    VARIANT child{};

    Accessible() = default;
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;
    Accessible(Accessible&&) = delete;
    Accessible& operator=(Accessible&&) = delete;
    ~Accessible() {
        if (object != nullptr) {
            object->Release();
        }
    }

    [[nodiscard]] std::wstring Name() const {
        BSTR name = nullptr;
        const HRESULT status = object != nullptr ? object->get_accName(child, &name) : E_FAIL;
        return Taken(status, name);
    }
    [[nodiscard]] std::wstring Description() const {
        BSTR description = nullptr;
        const HRESULT status = object != nullptr ? object->get_accDescription(child, &description) : E_FAIL;
        return Taken(status, description);
    }
    [[nodiscard]] LONG Role() const {
        VARIANT role{};
        if (object == nullptr || FAILED(object->get_accRole(child, &role)) || role.vt != VT_I4) {
            return 0;
        }
        return role.lVal;
    }
};

void FromEvent(Accessible& accessible, HWND window, LONG object, LONG child) {
    AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                              &accessible.object, &accessible.child);
}

void FromWindow(Accessible& accessible, HWND window) {
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible.object)))) {
        accessible.child.vt = VT_I4;
        accessible.child.lVal = CHILDID_SELF;
    }
}

// Reading an object lets the next event's callback run inside this one, so
// each event's line gets its place as the event arrives and is written once
// every line before it is there: the lines stay in the order of the events.
std::vector<std::string> lines;
int reading = 0;

std::size_t Arrived() {
    ++reading;
    lines.emplace_back();
    return lines.size() - 1;
}

void Write(std::size_t place, DWORD time, const std::string& fields) {
    lines[place] = std::to_string(time) + "\t" + fields;
    if (--reading == 0) {
        for (const std::string& line : lines) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
        lines.clear();
    }
}

HWND FocusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    return thread.hwndFocus;
}

// A new foreground window of the program: a box, or the main window again.
void OnForeground(DWORD time, HWND window) {
    const std::size_t place = Arrived();
    Accessible focused;
    FromWindow(focused, FocusOf(window) != nullptr ? FocusOf(window) : window);
    if (ClassOf(window) == L"#32770") {
        Accessible dialog;
        FromWindow(dialog, window);
        std::wstring title(256, L'\0');
        title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), 256)));
        std::wstring text(1024, L'\0');
        text.resize(GetDlgItemTextW(window, 0xFFFF, text.data(), 1024));
        Write(place, time,
              "box\t" + Field(title) + "\t" + Field(dialog.Description()) + "\t" + Field(text) + "\t" +
                  Field(focused.Name()));
        return;
    }
    Write(place, time, "focus\t" + Field(focused.Name()));
}

// The latest focus event's window and time: Wine raises one as a window of
// the program takes the focus back, but none as a box opens.
HWND focusedRoot = nullptr;
DWORD focusedAt = 0;

// Windows tells a screen reader of a new foreground window with
// EVENT_SYSTEM_FOREGROUND as it happens; Wine raises none, so the listener
// watches for it, and dates it by the window's focus event where there is
// one.
void WatchForeground() {
    static HWND last = nullptr;
    static DWORD lastAt = 0;
    HWND window = GetForegroundWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (window == last || process != programProcess || IsWindowVisible(window) == FALSE) {
        return;
    }
    last = window;
    lastAt = focusedRoot == window && focusedAt > lastAt ? focusedAt : GetTickCount();
    OnForeground(lastAt, window);
}

void CALLBACK OnEvent(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child,
                      DWORD /*thread*/, DWORD time) {
    if (window == nullptr) {
        return;
    }
    if (event == EVENT_OBJECT_FOCUS) {
        focusedRoot = GetAncestor(window, GA_ROOT);
        focusedAt = time;
        return;
    }
    const std::size_t place = Arrived();
    Accessible accessible;
    switch (event) {
        case EVENT_OBJECT_LIVEREGIONCHANGED:
            FromEvent(accessible, window, object, child);
            Write(place, time, "live\t" + Field(accessible.Name()));
            break;
        case EVENT_OBJECT_NAMECHANGE:
            FromEvent(accessible, window, object, child);
            Write(place, time,
                  "name\t" + Field(accessible.Name()) +
                      (FocusOf(window) == window ? "\tfocused" : "\tunfocused"));
            break;
        case EVENT_OBJECT_DESCRIPTIONCHANGE:
            FromEvent(accessible, window, object, child);
            Write(place, time,
                  "description\t" + Field(accessible.Description()) +
                      (FocusOf(window) == window ? "\tfocused" : "\tunfocused"));
            break;
        case EVENT_SYSTEM_ALERT:
            FromEvent(accessible, window, object, child);
            Write(place, time,
                  "alert\t" + std::to_string(accessible.Role()) + "\t" + Field(accessible.Name()));
            break;
        default:
            Write(place, time, "other\t" + std::to_string(event));
            break;
    }
}

void Hook(DWORD first, DWORD last) {
    SetWinEventHook(first, last, nullptr, OnEvent, programProcess, 0, WINEVENT_OUTOFCONTEXT);
}

void ServeWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        DispatchMessageW(&message);
    }
}

}  // namespace

int main() {
    CoInitialize(nullptr);
    HWND window = nullptr;
    for (int tries = 0; tries < 6000 && window == nullptr; ++tries) {
        window = FindWindowW(L"Tassula.Form1", nullptr);
        Sleep(10);
    }
    if (window == nullptr) {
        std::fprintf(stderr, "listener: the program's window did not appear\n");
        return 1;
    }
    GetWindowThreadProcessId(window, &programProcess);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, programProcess);
    Hook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT);
    Hook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
    Hook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE);
    Hook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED);
    std::printf("%lu\tlistening\n", GetTickCount());
    std::fflush(stdout);
    constexpr DWORD WatchMilliseconds = 5;
    while (MsgWaitForMultipleObjects(1, &process, FALSE, WatchMilliseconds, QS_ALLINPUT) != WAIT_OBJECT_0) {
        ServeWaiting();
        WatchForeground();
    }
    const DWORD ended = GetTickCount();
    // What the program raised before it ended, then its end.
    ServeWaiting();
    DWORD status = 0;
    GetExitCodeProcess(process, &status);
    Write(Arrived(), ended, "end\t" + std::to_string(status));
    CoUninitialize();
    return 0;
}
