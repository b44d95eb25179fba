// Writes the fuzzer's seed corpus from our own pictures: each in every JPEG
// flavour a decoder meets (baseline, progressive, arithmetic, restart
// markers, each chroma sampling, grayscale, CMYK), a tiny one, one of the
// largest size accepted and one beyond it, and a scan bomb. Each seed starts
// with the byte that picks the decoding size.
//   make_seeds PICTURES-FOLDER SEEDS-FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "JpegFlavours.h"
#include "PictureBounds.h"
#include "TestPictures.h"

using tassula::testing::FileBytes;
using tassula::testing::JpegFlavour;
using tassula::testing::TestImage;

namespace {

// A picture as the test encoder takes it.
TestImage Pixels(const QImage& image) {
    // Starts from a Flat picture of the same size and overwrites its pixels left to right, top to
    // bottom. It takes red, green and blue from each QRgb and leaves alpha out.
    TestImage pixels = tassula::testing::Flat(image.width(), image.height());
    auto next = pixels.Pixels.begin();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            *next++ = {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                       static_cast<std::uint8_t>(qBlue(pixel))};
        }
    }
    return pixels;
}

// Applies change to a default flavour, so each entry in the list below states only what it alters.
JpegFlavour Made(const std::function<void(JpegFlavour&)>& change) {
    JpegFlavour flavour;
    change(flavour);
    return flavour;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 3) {
        errors << "usage: make_seeds PICTURES-FOLDER SEEDS-FOLDER\n";
        return 2;
    }
    const QDir pictures(arguments[1]);
    const QDir seeds(arguments[2]);
    // Eleven flavours, each the default with at most two settings changed; every picture is
    // written once in each of them.
    const std::vector<std::pair<QString, JpegFlavour>> flavours{
        {QStringLiteral("baseline"), {}},
        {QStringLiteral("progressive"), Made([](JpegFlavour& f) { f.Progressive = true; })},
        {QStringLiteral("arithmetic"), Made([](JpegFlavour& f) { f.Arithmetic = true; })},
        {QStringLiteral("arithmetic-progressive"),
         Made([](JpegFlavour& f) { f.Arithmetic = f.Progressive = true; })},
        {QStringLiteral("restart"), Made([](JpegFlavour& f) { f.RestartRows = 2; })},
        {QStringLiteral("444"), Made([](JpegFlavour& f) { f.LumaH = f.LumaV = 1; })},
        {QStringLiteral("422"), Made([](JpegFlavour& f) { f.LumaV = 1; })},
        {QStringLiteral("440"), Made([](JpegFlavour& f) { f.LumaH = 1; })},
        {QStringLiteral("411"), Made([](JpegFlavour& f) {
             f.LumaH = 4;
             f.LumaV = 1;
         })},
        {QStringLiteral("grayscale"), Made([](JpegFlavour& f) { f.Grayscale = true; })},
        {QStringLiteral("cmyk"), Made([](JpegFlavour& f) { f.Cmyk = true; })},
    };
    try {
        // Becomes the leading byte of each seed and goes up by one per file written. The fuzzer's
        // choice of size, taken modulo 3, therefore cycles: seeds 0, 1 and 2 get the three sizes,
        // and seed 3 gets the same as seed 0.
        char area = 0;
        const auto write = [&](const QString& name, const FileBytes& file) {
            tassula::testing::WriteFile(
                QFile::encodeName(seeds.filePath(name + QStringLiteral(".jpg"))).toStdString(),
                FileBytes(1, area++) + file);
        };
        // For each of the three pictures, 11 flavoured seeds and one tiny seed are written. With
        // the four single seeds after the loop, that makes 40 files, so the leading byte never
        // wraps.
        for (const QString& name : {QStringLiteral("0"), QStringLiteral("1õv"), QStringLiteral("4vv")}) {
            const QImage picture(pictures.filePath(name + QStringLiteral(".jpg")));
            // A missing or unreadable picture stops the run with an error instead of quietly
            // writing fewer seeds.
            if (picture.isNull()) {
                throw std::runtime_error("cannot read our picture " + name.toStdString());
            }
            // Quartering both sides keeps each flavoured seed small enough for quick fuzzing runs.
            const QImage small = picture.scaled(picture.size() / 4);
            for (const auto& [flavourName, flavour] : flavours) {
                write(name + QLatin1Char('-') + flavourName,
                      tassula::testing::EncodeJpeg(Pixels(small), flavour));
            }
            write(name + QStringLiteral("-tiny"),
                  tassula::testing::EncodeJpeg(Pixels(picture.scaled(3, 2)), {}));
        }
        const QImage picture(pictures.filePath(QStringLiteral("2.jpg")));
        const int largest = tassula::MaxPictureSide;
        // The width sits at the side limit and the height is three quarters of it: a limit of 8000
        // would give 8000×6000.
        write(QStringLiteral("largest"),
              tassula::testing::EncodeJpeg(Pixels(picture.scaled(largest, largest * 3 / 4)), {}));
        // Twice the limit on both sides gives the seed beyond the largest accepted size.
        write(QStringLiteral("beyond-largest"),
              tassula::testing::EncodeJpeg(Pixels(picture.scaled(2 * largest, 2 * largest)), {}));
        // A 256×256 picture cut into twice the allowed number of scans, with the arithmetic switch
        // off.
        write(QStringLiteral("scan-bomb"),
              tassula::testing::ScanBomb(Pixels(picture.scaled(256, 256)), 2 * tassula::MaxScans, false));
        // A seed from PngPicture, kept apart from the JPEG flavours above.
        write(QStringLiteral("png"), tassula::testing::PngPicture());
    } catch (const std::exception& error) {
        errors << error.what() << "\n";
        return 1;
    }
    return 0;
}
