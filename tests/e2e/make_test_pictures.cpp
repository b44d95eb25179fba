// Writes test pictures:
//   tassula_test_pictures FOLDER         the seventeen files a game may ask
//                                        for, small and each of its own colour
//   tassula_test_pictures --claim W H F  a small JPEG whose header claims W x H
//   tassula_test_pictures --png F        a PNG picture under any name
//   tassula_test_pictures --scans F      a progressive JPEG with a scan too many
//   tassula_test_pictures --arithmetic F an arithmetic-coded JPEG
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>
#include <exception>

#include "JpegDecoder.h"
#include "JpegFlavours.h"
#include "TestPictures.h"

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    try {
        if (arguments.size() == 5 && arguments[1] == QLatin1String("--claim")) {
            tassula::testing::WriteFile(
                arguments[4], tassula::testing::JpegClaimingSize(arguments[2].toInt(), arguments[3].toInt()));
            return 0;
        }
        if (arguments.size() == 3 && arguments[1] == QLatin1String("--png")) {
            tassula::testing::WriteFile(arguments[2], tassula::testing::SolidPng(Qt::red));
            return 0;
        }
        if (arguments.size() == 3 && arguments[1] == QLatin1String("--scans")) {
            QImage flat(256, 256, QImage::Format_RGB32);
            flat.fill(Qt::darkGreen);
            tassula::testing::WriteFile(arguments[2],
                                        tassula::testing::ScanBomb(flat, tassula::MaxScans + 2, false));
            return 0;
        }
        if (arguments.size() == 3 && arguments[1] == QLatin1String("--arithmetic")) {
            tassula::testing::JpegFlavour arithmetic;
            arithmetic.Arithmetic = true;
            tassula::testing::WriteFile(
                arguments[2], tassula::testing::EncodeJpeg(tassula::testing::Noise(96, 72), arithmetic));
            return 0;
        }
    } catch (const std::exception& error) {
        errors << error.what() << "\n";
        return 1;
    }
    if (arguments.size() != 2) {
        errors << "usage: tassula_test_pictures FOLDER | --claim W H FILE | --png FILE | --scans FILE | "
                  "--arithmetic FILE\n";
        return 2;
    }
    const QDir folder(arguments[1]);
    const QStringList names{"0.jpg",   "1.jpg",   "2.jpg",   "3.jpg",   "4.jpg",   "1vv.jpg",
                            "2vv.jpg", "3vv.jpg", "4vv.jpg", "5vv.jpg", "6vv.jpg", "1õv.jpg",
                            "2õv.jpg", "3õv.jpg", "4õv.jpg", "5õv.jpg", "6õv.jpg"};
    try {
        int hue = 0;
        for (const QString& name : names) {
            tassula::testing::WriteFile(folder.filePath(name),
                                        tassula::testing::SolidJpeg(QColor::fromHsv(hue, 160, 230), 96, 72));
            hue += 20;
        }
    } catch (const std::exception& error) {
        errors << error.what() << "\n";
        return 1;
    }
    return 0;
}
