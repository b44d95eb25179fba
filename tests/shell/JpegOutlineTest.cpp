/*
 * Checks that OutlineJpeg and DecodeJpeg judge the same bytes alike. Good files must be accepted
 * by both, with equal width, height and description. Bad files must give both an error containing
 * the same fragment, and the outline must carry no size and no description.
 */
#include <QImage>
#include <QTest>

#include "JpegDecoder.h"
#include "JpegFlavours.h"
#include "JpegOutline.h"
#include "TestPictures.h"

Q_DECLARE_METATYPE(QByteArray)

namespace tassula::testing {

// The outline is what a front end whose platform decodes the pixels knows
// of a picture, so it must accept what the strict decoder decodes, with the
// same size and description, and refuse what it refuses, for the same reason.
class JpegOutlineTest final : public QObject {
    Q_OBJECT

private slots:
    void agreesWithTheDecoderOnGoodFiles_data();
    void agreesWithTheDecoderOnGoodFiles();
    void refusesWhatTheDecoderRefuses_data();
    void refusesWhatTheDecoderRefuses();
};

namespace {

// Starts from a default flavour and applies one change, so each row varies a single setting.
JpegFlavour Flavour(const auto& change) {
    JpegFlavour flavour;
    change(flavour);
    return flavour;
}

// A flat colour is cheap to code, which keeps very wide or many-scan files small and quick to
// produce.
QImage Flat(int width, int height) {
    QImage flat(width, height, QImage::Format_RGB32);
    flat.fill(Qt::darkGreen);
    return flat;
}

}  // namespace

void JpegOutlineTest::agreesWithTheDecoderOnGoodFiles_data() {
    QTest::addColumn<QByteArray>("file");
    const QImage noise = Noise(120, 90);
    QTest::newRow("baseline 4:2:0") << EncodeJpeg(noise, {});
    QTest::newRow("progressive") << EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.Progressive = true; }));
    QTest::newRow("restart markers") << EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.RestartRows = 1; }));
    QTest::newRow("4:4:4") << EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.LumaH = f.LumaV = 1; }));
    QTest::newRow("grayscale") << EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.Grayscale = true; }));
    QTest::newRow("one pixel") << EncodeJpeg(Noise(1, 1), {});
    // Exactly MaxPictureSide wide, so the limit itself is accepted.
    QTest::newRow("the largest side") << EncodeJpeg(Flat(MaxPictureSide, 8), {});
    // Exactly MaxScans scans is accepted; the refusal rows use MaxScans + 2.
    QTest::newRow("the most scans") << ScanBomb(Flat(64, 64), MaxScans, false);
    QTest::newRow("described as Qt writes it") << DescribedJpeg(QStringLiteral("Ilves  istuu\tkivellä. Õ–…"));
    // A comment with broken UTF-8 is still a good file; the two must also agree on the description
    // made from it.
    QTest::newRow("a broken UTF-8 comment") << JpegWithComment(QByteArray("Ilves \xC3 ja \xFF kivi"));
    // Longer than the longest kept description, so both must cut it to the same text.
    QTest::newRow("a comment beyond the longest kept") << JpegWithComment(QByteArray(5000, 'a'));
    QByteArray trailing = SolidJpeg(Qt::red);
    // Bytes after the end of the picture do not make the file bad for either function.
    trailing.append("after the end");
    QTest::newRow("bytes after the end of the picture") << trailing;
}

void JpegOutlineTest::agreesWithTheDecoderOnGoodFiles() {
    QFETCH(QByteArray, file);
    // The decoder must accept the file first; QVERIFY2 prints its error if it does not.
    const DecodedPicture decoded = DecodeJpeg(BytesOf(file));
    QVERIFY2(decoded.Decoded(), decoded.Error.c_str());

    const JpegOutline outline = OutlineJpeg(BytesOf(file));
    QVERIFY2(outline.Accepted(), outline.Error.c_str());
    QCOMPARE(outline.Size.Width, decoded.Size.Width);
    QCOMPARE(outline.Size.Height, decoded.Size.Height);
    QCOMPARE(outline.Description, decoded.Description);
}

void JpegOutlineTest::refusesWhatTheDecoderRefuses_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // A good 200x150 file that the cut and patched rows start from.
    const QByteArray good = SolidJpeg(Qt::blue, 200, 150);
    QTest::newRow("zero bytes") << QByteArray() << "ei ole ehjä JPEG-kuva";
    QTest::newRow("PNG") << SolidPng(Qt::red) << "ei ole ehjä JPEG-kuva";
    // Two bytes are only the start-of-image marker.
    QTest::newRow("only the start") << good.left(2) << "ei ole ehjä JPEG-kuva";
    QTest::newRow("cut in a segment") << good.left(100) << "ei ole ehjä JPEG-kuva";
    // Cutting 40 bytes off the end leaves the scan data incomplete.
    QTest::newRow("cut in the scan") << good.left(good.size() - 40) << "ei ole ehjä JPEG-kuva";
    // Dropping the last two bytes removes the end-of-image marker.
    QTest::newRow("no end marker") << good.left(good.size() - 2) << "ei ole ehjä JPEG-kuva";
    QByteArray twelveBits = good;
    // Finds the baseline frame header; 4 bytes past its marker (2 for the marker, 2 for the
    // length) is the sample precision, set here to 12.
    twelveBits[static_cast<qsizetype>(twelveBits.indexOf("\xFF\xC0")) + 4] = 12;
    QTest::newRow("12 bits a sample") << twelveBits << "ei ole ehjä JPEG-kuva";
    QTest::newRow("bomb 60000") << JpegClaimingSize(60000, 60000) << "liian suuri (60000x60000";
    // The fragment includes the claimed size, so the report must state the dimensions; the width
    // in it is MaxPictureSide + 1.
    QTest::newRow("a side over the limit")
        << EncodeJpeg(Flat(MaxPictureSide + 1, 8), {}) << "liian suuri (2049x8";
    QTest::newRow("too many scans") << ScanBomb(Flat(64, 64), MaxScans + 2, false)
                                    << "liian monta pyyhkäisyä";
    QTest::newRow("arithmetic coding")
        << EncodeJpeg(Noise(64, 64), Flavour([](JpegFlavour& f) { f.Arithmetic = true; }))
        << "aritmeettinen koodaus";
    QTest::newRow("CMYK") << EncodeJpeg(Noise(64, 64), Flavour([](JpegFlavour& f) { f.Cmyk = true; }))
                          << "CMYK";
}

void JpegOutlineTest::refusesWhatTheDecoderRefuses() {
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const DecodedPicture decoded = DecodeJpeg(BytesOf(file));
    // The reason fragment must appear in the decoder's error as well as in the outline's.
    QVERIFY2(QString::fromStdString(decoded.Error).contains(reason), decoded.Error.c_str());

    const JpegOutline outline = OutlineJpeg(BytesOf(file));
    QVERIFY2(QString::fromStdString(outline.Error).contains(reason), outline.Error.c_str());
    // A refused outline reports an empty size and no description.
    QVERIFY(outline.Size.IsEmpty());
    QVERIFY(outline.Description.empty());
}

}  // namespace tassula::testing

// No widgets are needed here, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(tassula::testing::JpegOutlineTest)
#include "JpegOutlineTest.moc"
