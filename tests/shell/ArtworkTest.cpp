/*
 * Checks the game's shipped artwork. The picture folder must hold exactly seventeen named files,
 * and each must decode with the game's own decoder to 976 x 752, with an image and a description,
 * longer than twenty characters, that no other file shares. Every image in the icon file must be
 * transparent at its corner and opaque at its middle.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <utility>

#include "JpegDecoder.h"
#include "QtPicture.h"
#include "QtText.h"
#include "TestPictures.h"

namespace tassula::testing {

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void picturesFolderHoldsExactlyTheSeventeenNames();
    void everyPictureDecodesAtTwiceTheAreaWithItsOwnDescription();
    void everyIconImageHasAMask();
};

void ArtworkTest::picturesFolderHoldsExactlyTheSeventeenNames() {
    QStringList names = QDir(QStringLiteral(TASSULA_PICTURES_DIR)).entryList(QDir::Files);
    names.sort();
    // Both lists are sorted, so the order in which entryList returns the names does not matter.
    QStringList expected{"0.jpg",   "1.jpg",   "2.jpg",   "3.jpg",   "4.jpg",   "1vv.jpg",
                         "2vv.jpg", "3vv.jpg", "4vv.jpg", "5vv.jpg", "6vv.jpg", "1õv.jpg",
                         "2õv.jpg", "3õv.jpg", "4õv.jpg", "5õv.jpg", "6õv.jpg"};
    expected.sort();
    QCOMPARE(names, expected);
}

void ArtworkTest::everyPictureDecodesAtTwiceTheAreaWithItsOwnDescription() {
    const QDir folder(QStringLiteral(TASSULA_PICTURES_DIR));
    QList<QImage> seen;
    QStringList descriptions;
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        DecodedPicture picture = DecodeJpeg(
            BytesOf(std::string_view(content.constData(), static_cast<std::size_t>(content.size()))));
        QVERIFY2(picture.Decoded(), qPrintable(name + ": " + ToQString(picture.Error)));
        // Taken before the move below, which hands the picture's data to ToQImage.
        const QString description = ToQString(picture.Description);
        const QImage image = ToQImage(std::move(picture));
        QCOMPARE(image.size(), QSize(976, 752));
        // All seventeen differ, the three a game never shows included.
        for (const QImage& other : seen) {
            // Each image is compared with every one before it, so seventeen pictures make 136
            // comparisons.
            QVERIFY2(other != image, qPrintable(name));
        }
        seen.append(image);
        // A player who cannot see a picture hears its description instead,
        // and no two pictures may sound alike.
        QVERIFY2(description.size() > 20, qPrintable(name + ": " + description));
        QVERIFY2(!descriptions.contains(description), qPrintable(name));
        descriptions.append(description);
    }
    // Without this count, a folder with fewer files would pass the checks above with less to
    // compare.
    QCOMPARE(seen.size(), 17);
}

void ArtworkTest::everyIconImageHasAMask() {
    QImageReader reader(QStringLiteral(TASSULA_ICON_FILE));
    QCOMPARE(reader.imageCount(), 3);
    for (int index = 0; index < reader.imageCount(); ++index) {
        QVERIFY(reader.jumpToImage(index));
        // The icon file must hold three images; each is converted to ARGB32 so that qAlpha reads a
        // real alpha channel.
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // The corner lies outside the drawing, the middle inside it.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    }
}

}  // namespace tassula::testing

QTEST_MAIN(tassula::testing::ArtworkTest)
#include "ArtworkTest.moc"
