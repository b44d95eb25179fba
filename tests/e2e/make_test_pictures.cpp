// Writes the seventeen picture files a game may ask for, small and each of
// its own colour, into the folder given as the only argument.
#include <QDir>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "TestPictures.h"

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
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
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
