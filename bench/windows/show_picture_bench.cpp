// Tassula.exe's ShowPicture against libjpeg-turbo decoding the same file to
// the same size in the same process, and the CPU time of a pause. Run in the
// pictures' folder; prints, each a median of 9 runs:
//   NAME SHOWPICTURE_MS LIBJPEG_MS     for every picture
//   pause SECONDS CPU_MS
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Form1.h"
#include "LibjpegYardstick.h"
#include "ProcessEnd.h"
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

// The file read whole and decoded with libjpeg-turbo alone.
void DecodeWithLibjpeg(const std::wstring& name, tassula::PixelSize area) {
    std::ifstream file(name.c_str(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    tassula::DecodeWithLibjpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), area);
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
    tassula::ProcessEnd end;
    tassula::Form1 form(GetModuleHandleW(nullptr), end);
    end.ReportOver(form.Window());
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
