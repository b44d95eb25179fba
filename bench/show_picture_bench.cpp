// ShowPicture on the real window for each picture, against decoding the same
// file with libjpeg-turbo directly, which no loader can beat.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

#include "Form1.h"
#include "JpegDecoder.h"
#include "PictureArea.h"
#include "ProgramEnd.h"

namespace {

class Unexpected final : public tassula::ProgramEnd {
    void OnFinish() override { throw std::runtime_error("the program ended"); }
    void OnFail(QWidget* /*window*/, const QString& report) override {
        throw std::runtime_error(report.toStdString());
    }
};

// cppcheck-suppress constParameterCallback ; the benchmark loop needs it mutable
void ShowPicture(benchmark::State& state, const std::string& name, tassula::Form1* form) {
    for (auto _ : state) {
        form->ShowPicture(name);
    }
}

// Decodes to the same size as ShowPicture does for the area, the least work
// that can give the same picture.
void DecodeWithLibjpeg(benchmark::State& state, const std::string& name, QSize atLeast) {
    for (auto _ : state) {
        QFile file(QString::fromStdString(name));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),  // NOLINT
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        tassula::ScaleToCover(info, {atLeast.width(), atLeast.height()});
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        // Left uninitialised, as a decoded image's pixels are.
        const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 4;
        const auto pixels = std::make_unique_for_overwrite<unsigned char[]>(rowBytes * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = &pixels[info.output_scanline * rowBytes];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.get());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Unexpected end;
    tassula::Form1 form(end);
    form.show();
    const QStringList names = QDir::current().entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const std::string file = name.toStdString();
        benchmark::RegisterBenchmark(("ShowPicture/" + file).c_str(), ShowPicture, file, &form);
        benchmark::RegisterBenchmark(("libjpeg/" + file).c_str(), DecodeWithLibjpeg, file,
                                     form.Image1()->DevicePixelSize());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
