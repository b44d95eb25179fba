// Renders one SVG drawing to a raster file at a given size:
//   render_svg SOURCE.svg OUTPUT WIDTH HEIGHT [QUALITY | COLOURS]
// The output's format follows its extension (.jpg, .png). For a PNG, a
// COLOURS of 2 or 16 reduces the picture to black and white or to the
// standard 16-colour palette, plus full transparency, as old icons have it.
// A JPEG carries the drawing's <desc>, its text alternative, as a comment,
// so that the picture brings its own description wherever it goes.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cstdio>

namespace {

QList<QRgb> Palette(int colours) {
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    if (colours == 2) {
        table << qRgb(0, 0, 0) << qRgb(255, 255, 255);
        return table;
    }
    for (const QRgb colour :
         {0x000000U, 0x800000U, 0x008000U, 0x808000U, 0x000080U, 0x800080U, 0x008080U, 0xc0c0c0U, 0x808080U,
          0xff0000U, 0x00ff00U, 0xffff00U, 0x0000ffU, 0xff00ffU, 0x00ffffU, 0xffffffU}) {
        table << (colour | 0xff000000U);
    }
    return table;
}

// Every pixel becomes either fully transparent or the nearest palette
// colour, so that the icon's transparency mask has a clean edge.
QImage Reduce(const QImage& image, int colours) {
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    QImage reduced = opaque.convertToFormat(QImage::Format_Indexed8, Palette(colours),
                                            Qt::ThresholdDither | Qt::AvoidDither);
    for (int y = 0; y < opaque.height(); ++y) {
        for (int x = 0; x < opaque.width(); ++x) {
            if (qAlpha(opaque.pixel(x, y)) < 128) {
                reduced.setPixel(x, y, 0);
            }
        }
    }
    return reduced;
}

// The text of the drawing's own <desc>, a direct child of its root; empty
// when it has none.
QString Description(const QString& source) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement()) {
        return {};
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("desc")) {
            return reader.readElementText().simplified();
        }
        reader.skipCurrentElement();
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 5 && arguments.size() != 6) {
        errors << "usage: render_svg SOURCE.svg OUTPUT WIDTH HEIGHT [QUALITY | COLOURS]\n";
        return 2;
    }
    const QString& source = arguments[1];
    const QString& output = arguments[2];
    const QSize size(arguments[3].toInt(), arguments[4].toInt());
    const int option = arguments.size() == 6 ? arguments[5].toInt() : -1;
    const bool isJpeg = output.endsWith(QLatin1String(".jpg"));

    QSvgRenderer renderer(source);
    if (!renderer.isValid() || size.isEmpty()) {
        errors << "cannot render " << source << "\n";
        return 1;
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    if (isJpeg) {
        image = image.convertToFormat(QImage::Format_RGB32);
        // Qt writes this as the JPEG comment "Description: <text>".
        if (const QString description = Description(source); !description.isEmpty()) {
            image.setText(QStringLiteral("Description"), description);
        }
    } else if (option == 2 || option == 16) {
        image = Reduce(image, option);
    }
    if (!image.save(output, nullptr, isJpeg ? option : -1)) {
        errors << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
