/*
 * Builds the game's main window from a push button and an owner-drawn static picture, and serves
 * as the GameView that the game drives. The constructor creates each window and passes this object
 * along, so WindowProcedure can route messages to Handle once window_ is set. LayOut sizes the
 * frame, places both controls from 96-dpi design boxes scaled to dpi_, and replaces the button
 * font; it runs at construction and on each WM_DPICHANGED. ShowPicture stores the decoded picture
 * that DrawPicture paints. The box and pause methods go through the announcer first, so what
 * changed on screen reaches a screen reader.
 */
#include "Form1.h"

#include <string>
#include <utility>

#include "FixedTexts.h"
#include "MessageBoxes.h"
#include "Pause.h"
#include "PictureFile.h"
#include "WideText.h"
#include "WindowDesign.h"

namespace tassula {
namespace {

constexpr wchar_t ClassName[] = L"Tassula.Form1";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Converts a design box to a RECT with right and bottom edges; Place turns these back into width
// and height after scaling.
constexpr RECT Bounds(DesignBox box) { return {box.Left, box.Top, box.Right(), box.Bottom()}; }
// The button's id is IDOK, so that Enter presses it as in a dialog.
constexpr int Command1Id = IDOK;
constexpr int Image1Id = 2;

// MulDiv rounds the product over 96: 100 pixels become 150 at 144 dpi and 125 at 120 dpi.
int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

// Asks GDI for fonts of the face in any character set; the callback sets the flag on its first
// match and returns 0 to stop the enumeration.
bool HasFace(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(wanted.lfFaceName, face, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    bool found = false;
    EnumFontFamiliesExW(
        screen, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The button's face; where Windows lacks MS Sans Serif (a bitmap font that
// newer versions may leave out), its TrueType successor.
HFONT ButtonFont(UINT dpi) {
    // Static, so the face is looked up once, on the first call; fonts made after later density
    // changes reuse that answer.
    static const wchar_t* const face = HasFace(L"MS Sans Serif") ? L"MS Sans Serif" : L"Microsoft Sans Serif";
    // A negative height asks for that many pixels of character height rather than cell height.
    return CreateFontW(-Scaled(ButtonFontPixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       BALTIC_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, face);
}

// Position and size are scaled separately, so each edge is rounded on its own.
void Place(HWND control, const RECT& bounds, UINT dpi) {
    SetWindowPos(control, nullptr, Scaled(bounds.left, dpi), Scaled(bounds.top, dpi),
                 Scaled(bounds.right - bounds.left, dpi), Scaled(bounds.bottom - bounds.top, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The first call returns the size with the terminator; the second returns the length without it,
// so the resize drops the trailing null.
std::string CurrentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(length, L'\0');
    folder.resize(GetCurrentDirectoryW(length, folder.data()));
    return Narrow(folder);
}

// Resource 1 serves as both the large icon and the small one, which is loaded at the system's
// small-icon size. The form pointer travels as the creation parameter that WindowProcedure stores
// on WM_NCCREATE.
HWND CreateMainWindow(HINSTANCE instance, Form1* form) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Form1::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    // Sized for its client area once its density is known (LayOut).
    return CreateWindowExW(0, ClassName, Widen(GameTitle).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT,
                           ClientArea.Width, ClientArea.Height, nullptr, nullptr, instance, form);
}

// Controls start at zero size until LayOut places them; the id rides in the menu slot so that
// WM_COMMAND carries it.
HWND CreateControl(HWND window, const wchar_t* kind, const std::wstring& text, DWORD style, int id) {
    return CreateWindowExW(0, kind, text.c_str(), style, 0, 0, 0, 0, window, reinterpret_cast<HMENU>(id),
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)), nullptr);
}

}  // namespace

// The window procedure reaches this object from the window's first message
// on, so the handles are set one by one, in the body, as each window exists.
// NOLINTBEGIN(cppcoreguidelines-prefer-member-initializer)
Form1::Form1(HINSTANCE instance, ProgramEnd& end) : end_(end) {
    // While CreateWindowExW runs, window_ is still null, so WindowProcedure passes those first
    // messages to DefWindowProcW.
    window_ = CreateMainWindow(instance, this);
    command1_ = CreateControl(window_, L"BUTTON", Widen(StartCaption),
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Command1Id);
    // Owner-drawn, so that its text is the picture's description for
    // assistive technology and never drawn.
    image1_ = CreateControl(window_, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, Image1Id);
    // Made only once both controls exist, since it needs their handles.
    announcer_.emplace(image1_, command1_);
    // Read before LayOut, which would otherwise scale for the 96-dpi default.
    dpi_ = GetDpiForWindow(window_);
    LayOut();
}
// NOLINTEND(cppcoreguidelines-prefer-member-initializer)

Form1::~Form1() {
    // Only the current font is left here; LayOut deletes each earlier one.
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

void Form1::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    // With focus on the button, Enter and Space press it at once.
    SetFocus(command1_);
}

void Form1::LayOut() {
    // The client area is scaled first, then grown by caption and borders at the same density, so
    // at 144 dpi a 300 by 200 design becomes exactly 450 by 300 client pixels.
    RECT frame{0, 0, Scaled(ClientArea.Width, dpi_), Scaled(ClientArea.Height, dpi_)};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, 0, dpi_);
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Place(command1_, Bounds(ButtonBox), dpi_);
    Place(image1_, Bounds(PictureBox), dpi_);
    // The old font is deleted only after the button holds the new one, so the button never keeps a
    // deleted font.
    HFONT previous = font_;
    font_ = ButtonFont(dpi_);
    SendMessageW(command1_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (previous != nullptr) {
        DeleteObject(previous);
    }
}

LRESULT CALLBACK Form1::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Messages such as WM_GETMINMAXINFO can come before WM_NCCREATE, while the user data is
        // still zero.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr || form->window_ == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->Handle(message, wParam, lParam);
}

LRESULT Form1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // The button's state is checked, so a command with this id starts nothing while the
            // button is disabled. The game then runs inside this handler.
            if (LOWORD(wParam) == Command1Id && IsWindowEnabled(command1_) != FALSE) {
                StartGame();
            }
            return 0;
        case WM_DRAWITEM:
            DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DPICHANGED: {
            // The new density is in the high word; the window takes the suggested rectangle first,
            // and LayOut then sets its exact size.
            dpi_ = HIWORD(wParam);
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            LayOut();
            return 0;
        }
        case WM_CLOSE:
            // The game decides whether closing ends the program; either way, the window is
            // destroyed and WM_DESTROY posts the quit message that ends the main loop.
            if (game_.ClosingEndsProgram()) {
                end_.Finish();
            }
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void Form1::DrawPicture(const DRAWITEMSTRUCT& item) const {
    const RECT& area = item.rcItem;
    // Until a picture has been read, the area shows the dialog face colour.
    if (!picture_.Pixels) {
        FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = picture_.Size.Width;
    // 32-bit BI_RGB pixels in a top-down DIB, so row 0 of Pixels is the picture's top row.
    header.bmiHeader.biHeight = -picture_.Size.Height;  // top row first
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    // HALFTONE averages source pixels when scaling, and needs the brush origin reset after it is
    // set.
    SetStretchBltMode(item.hDC, HALFTONE);
    SetBrushOrgEx(item.hDC, 0, 0, nullptr);
    // The whole picture is stretched to the control's area, whatever its own size.
    StretchDIBits(item.hDC, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0,
                  picture_.Size.Width, picture_.Size.Height, picture_.Pixels.get(), &header, DIB_RGB_COLORS,
                  SRCCOPY);
}

void Form1::StartGame() { game_.Start(); }

void Form1::SetButtonCaption(std::string_view caption) {
    const std::wstring text = Widen(caption);
    // One extra character for the terminator; the resize keeps only the characters actually
    // copied.
    std::wstring shown(static_cast<std::size_t>(GetWindowTextLengthW(command1_)) + 1, L'\0');
    shown.resize(
        static_cast<std::size_t>(GetWindowTextW(command1_, shown.data(), static_cast<int>(shown.size()))));
    // An unchanged caption is neither set again nor announced.
    if (text != shown) {
        SetWindowTextW(command1_, text.c_str());
        announcer_->CaptionChanged();
    }
}

void Form1::SetButtonEnabled(bool enabled) { EnableWindow(command1_, enabled ? TRUE : FALSE); }

void Form1::ShowPicture(std::string_view fileName) {
    RECT area{};
    GetClientRect(image1_, &area);
    // Decoded for the control's client size, since the rectangle's left and top are zero.
    DecodedPicture picture = ReadPicture(fileName, {area.right, area.bottom});
    if (!picture.Decoded()) {
        // The report names the file, the current folder and the decoder's error.
        end_.FailPicture(fileName, CurrentFolder(), picture.Error);
    }
    picture_ = std::move(picture);
    // No erase is needed because DrawPicture covers the whole area.
    InvalidateRect(image1_, nullptr, FALSE);
    SetWindowTextW(image1_, Widen(picture_.Description).c_str());
    // A new name is news to a screen reader; so is the same picture again
    // (two wrong answers at the bottom of the score), as the player has
    // answered.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, image1_, OBJID_CLIENT, CHILDID_SELF);
    announcer_->PictureChanged();
}

Answer Form1::AskYesNo(std::string_view title, std::string_view prompt) {
    // The announcer's news goes into the box, so a screen reader says it together with the prompt.
    return tassula::AskYesNo(window_, title, prompt, announcer_->TakeNews());
}

void Form1::ShowNotice(std::string_view title, std::string_view text) {
    tassula::ShowNotice(window_, title, text, announcer_->TakeNews());
}

void Form1::PauseSeconds(int seconds) {
    // No box follows to carry the news, so the announcer speaks before the wait.
    announcer_->Announce();
    tassula::PauseSeconds(seconds);
}

void Form1::EndProgram() {
    // Anything pending is announced before the process ends.
    announcer_->Announce();
    end_.Finish();
}

}  // namespace tassula
