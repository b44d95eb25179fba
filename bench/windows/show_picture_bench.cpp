// Tassula.exe's ShowPicture against libjpeg-turbo decoding the same file to
// the same size in the same process, and the CPU time of a pause. Run in the
// pictures' folder; prints, each a median of 9 runs:
//   NAME SHOWPICTURE_MS LIBJPEG_MS     for every picture
//   pause SECONDS CPU_MS
#include <windows.h>

#include <cstdio>

// After cstdio, whose FILE it takes.
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Form1.h"
#include "JpegDecoder.h"
#include "WideText.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 9;

template <typename Work>
double Ms(Work work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
    return times[Runs / 2];
}

// The least work that gives the same picture: the file read whole, decoded
// to the same size.
void DecodeWithLibjpeg(const std::wstring& name, tassula::PixelSize area) {
    std::ifstream file(name.c_str(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    tassula::ScaleToCover(info, area);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const std::size_t rowBytes = std::size_t{info.output_width} * 4;
    const auto pixels = std::make_unique_for_overwrite<unsigned char[]>(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

double CpuMs() {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto ticks = [](FILETIME time) {
        return (std::uint64_t{time.dwHighDateTime} << 32U) | time.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

}  // namespace

int main() {
    tassula::Form1 form(GetModuleHandleW(nullptr));
    form.Show(SW_SHOWNOACTIVATE);
    RECT area{};
    GetClientRect(GetDlgItem(form.Window(), 2), &area);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(L"*.jpg", &found);
    for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found) != FALSE) {
        names.emplace_back(found.cFileName);
    }
    FindClose(search);
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names) {
        const std::string utf8 = tassula::Narrow(name);
        // Taken in turns, so that the machine's other work weighs on both.
        std::vector<double> shown;
        std::vector<double> decoded;
        for (int run = 0; run < Runs; ++run) {
            shown.push_back(Ms([&] { form.ShowPicture(utf8); }));
            decoded.push_back(Ms([&] { DecodeWithLibjpeg(name, {area.right, area.bottom}); }));
        }
        std::printf("%s %.3f %.3f\n", utf8.c_str(), Median(shown), Median(decoded));
    }
    constexpr int Seconds = 5;
    const double before = CpuMs();
    form.PauseSeconds(Seconds);
    std::printf("pause %d %.1f\n", Seconds, CpuMs() - before);
    return 0;
}
