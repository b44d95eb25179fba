// The yardsticks of Tassula.exe for start-up and memory, plain Win32:
//   baseline.exe            a bare window with one button
//   baseline.exe PICTURE    the same window doing the least a game does: one
//                           message box, then one picture, decoded with
//                           libjpeg and drawn scaled to the picture area
#include <windows.h>

#include <cstdio>

// After cstdio, whose FILE it takes.
#include <jpeglib.h>

#include <vector>

namespace {

// A decoded picture as top-down rows of four-byte BGRX pixels, Width × Height × 4 bytes long;
// empty Pixels means there is nothing to draw.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

// Set once by wWinMain after the message box closes, and read by Procedure on every paint.
Picture picture;

// Decodes the whole JPEG at full size, with no scaling. A file that cannot be opened gives an
// empty Picture, which Procedure never draws.
Picture Decode(const wchar_t* path) {
    Picture decoded;
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) {
        return decoded;
    }
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    decoded.Width = static_cast<int>(info.output_width);
    decoded.Height = static_cast<int>(info.output_height);
    // Sized from the output dimensions, which are known only after jpeg_start_decompress: a
    // 640×480 picture needs 1 228 800 bytes.
    decoded.Pixels.resize(static_cast<std::size_t>(decoded.Width) * static_cast<std::size_t>(decoded.Height) *
                          4);
    while (info.output_scanline < info.output_height) {
        // Each scanline lands at its own row offset, scanline times Width times 4, so rows fill
        // the buffer in order.
        JSAMPROW row = &decoded.Pixels[static_cast<std::size_t>(info.output_scanline) *
                                       static_cast<std::size_t>(decoded.Width) * 4];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return decoded;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Paints are handled here only once a picture exists; until then the default procedure paints
    // the class's button-face background.
    if (message == WM_PAINT && !picture.Pixels.empty()) {
        PAINTSTRUCT paint;
        HDC device = BeginPaint(window, &paint);
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = picture.Width;
        // A negative height tells GDI that the rows run top-down, matching libjpeg's scanline
        // order.
        header.bmiHeader.biHeight = -picture.Height;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        header.bmiHeader.biCompression = BI_RGB;
        // HALFTONE averages source pixels when the full-size picture is squeezed into the 488×376
        // area at (8, 64).
        SetStretchBltMode(device, HALFTONE);
        StretchDIBits(device, 8, 64, 488, 376, 0, 0, picture.Width, picture.Height, picture.Pixels.data(),
                      &header, DIB_RGB_COLORS, SRCCOPY);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): Windows' names are not ours
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR commandLine, int showCommand) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Baseline";
    RegisterClassW(&windowClass);
    // The frame of Tassula.exe's window.
    constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 504, 448};
    // Grows the rectangle by the frame and caption that Style adds, so the client area stays
    // 504×448.
    AdjustWindowRect(&frame, Style, FALSE);
    HWND window =
        CreateWindowW(L"Baseline", L"Baseline", Style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    CreateWindowW(L"BUTTON", L"Aloita peli.", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8, 8, 489, 49, window,
                  nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    // The whole command line is used as the path as it stands, without splitting it into
    // arguments.
    if (commandLine != nullptr && commandLine[0] != L'\0') {
        // The box is modal, so decoding starts only after it is closed, in the same order the Qt
        // baseline follows.
        MessageBoxW(window, L"Oikein!", L"Baseline", MB_OK);
        picture = Decode(commandLine);
        // Invalidating rather than drawing at once lets the next WM_PAINT draw the picture through
        // Procedure.
        InvalidateRect(window, nullptr, FALSE);
    }
    MSG message;
    // GetMessageW returns 0 for the WM_QUIT posted on WM_DESTROY and -1 on error; either one ends
    // the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
