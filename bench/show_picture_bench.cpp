// ShowPicture on the real window for each picture, against decoding the same
// file with libjpeg-turbo directly, which no loader can beat.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Form1.h"
#include "LibjpegYardstick.h"
#include "PictureArea.h"
#include "ProgramEnd.h"

namespace {

class Unexpected final : public tassula::ProgramEnd {
    void OnFinish() override { throw std::runtime_error("the program ended"); }
    void OnFail(std::string_view /*title*/, std::string_view report) override {
        throw std::runtime_error(std::string(report));
    }
};

// cppcheck-suppress constParameterCallback ; the benchmark loop needs it mutable
void ShowPicture(benchmark::State& state, const std::string& name, tassula::Form1* form) {
    for (auto _ : state) {
        form->ShowPicture(name);
    }
}

// The file read whole and decoded with libjpeg-turbo alone.
void DecodeWithLibjpeg(benchmark::State& state, const std::string& name, QSize area) {
    for (auto _ : state) {
        QFile file(QString::fromStdString(name));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as libjpeg takes them
        tassula::DecodeWithLibjpeg(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()), {area.width(), area.height()});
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
