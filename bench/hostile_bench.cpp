// ShowPicture on the real window over a corpus of hostile picture files,
// made here: scan bombs of each coding, the largest pictures accepted (the
// costliest of them, random colours at full quality, progressive), a picture
// a pixel over the side limit, and garbage at the file size cap. Prints each
// file's slowest time of five, in milliseconds, and the verdict.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "Form1.h"
#include "JpegDecoder.h"
#include "JpegFlavours.h"
#include "PictureFile.h"
#include "ProgramEnd.h"
#include "TestPictures.h"

namespace {

using tassula::testing::FileBytes;
using tassula::testing::JpegFlavour;

// A refused picture ends the program with a report; here it only ends the
// call.
struct Refused {};
class Reported final : public tassula::ProgramEnd {
    void OnFinish() override { throw std::runtime_error("the program ended"); }
    void OnFail(std::string_view /*title*/, std::string_view /*report*/) override { throw Refused{}; }
};

FileBytes Garbage(std::size_t size) {
    FileBytes bytes(size, '\0');
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same pictures at every run
    std::mt19937 random(20261212);
    std::generate(bytes.begin(), bytes.end(), [&random] { return static_cast<char>(random()); });
    return bytes;
}

std::vector<std::pair<QString, FileBytes>> HostileCorpus() {
    const int side = tassula::MaxPictureSide;
    const tassula::testing::TestImage flat = tassula::testing::Flat(side, side);
    const tassula::testing::TestImage noise = tassula::testing::Noise(side, side);
    JpegFlavour costliest;
    costliest.Quality = 100;
    costliest.LumaH = costliest.LumaV = 1;
    JpegFlavour costliestProgressive = costliest;
    costliestProgressive.Progressive = true;
    const FileBytes header = tassula::testing::EncodeJpeg(flat, {}).substr(0, 600);
    constexpr auto SizeCap = static_cast<std::size_t>(tassula::MaxFileBytes);
    return {
        {QStringLiteral("scan bomb, just over the limit"),
         tassula::testing::ScanBomb(flat, tassula::MaxScans + 2, false)},
        {QStringLiteral("scan bomb, 100 000 scans"), tassula::testing::ScanBomb(flat, 100000, false)},
        {QStringLiteral("scan bomb, arithmetic, 10 000 scans"),
         tassula::testing::ScanBomb(flat, 10000, true)},
        {QStringLiteral("largest, random colours, baseline"), tassula::testing::EncodeJpeg(noise, costliest)},
        {QStringLiteral("largest, random colours, progressive"),
         tassula::testing::EncodeJpeg(noise, costliestProgressive)},
        {QStringLiteral("a pixel over the side limit"),
         tassula::testing::EncodeJpeg(tassula::testing::Noise(side + 1, 8), {})},
        {QStringLiteral("garbage at the size cap"), Garbage(SizeCap)},
        {QStringLiteral("a JPEG header, then garbage to the cap"), header + Garbage(SizeCap - header.size())},
    };
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        return 1;
    }
    Reported end;
    tassula::Form1 form(end);
    form.show();
    double slowest = 0;
    for (const auto& [kind, file] : HostileCorpus()) {
        tassula::testing::WriteFile("6vv.jpg", file);
        double worst = 0;
        for (int repetition = 0; repetition < 5; ++repetition) {
            const auto began = std::chrono::steady_clock::now();
            try {
                form.ShowPicture("6vv.jpg");
            } catch (const Refused&) {
            }
            worst = std::max(
                worst,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        }
        std::printf("%s\t%.1f\n", qPrintable(kind), worst);
        slowest = std::max(slowest, worst);
    }
    return slowest <= 500 ? 0 : 3;
}
