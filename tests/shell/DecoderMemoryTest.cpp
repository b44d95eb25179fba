#include <sys/resource.h>
#include <QFile>
#include <QTest>
#include <string>

#include "JpegDecoder.h"
#include "TestPictures.h"

namespace tassula::testing {

// Runs in a process of its own: memory freed earlier by other tests could
// otherwise serve the allocation that is meant to fail.
class DecoderMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void reportsAPictureThatMemoryCannotHold();
};

void DecoderMemoryTest::reportsAPictureThatMemoryCannotHold() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any limit here leaves");
#else
    // Its pixels take 16 MiB; the process may grow by 8.
    const QByteArray file = JpegClaimingSize(MaxPictureSide, MaxPictureSide);
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    const QByteArray text = status.readAll();
    const qsizetype at = text.indexOf("VmSize:") + 7;
    const qulonglong kib =
        text.mid(at, text.indexOf('\n', at) - at).trimmed().split(' ').first().toULongLong();
    QVERIFY(kib > 0);
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &previous), 0);
    rlimit tight = previous;
    tight.rlim_cur = static_cast<rlim_t>((kib + 8ULL * 1024) * 1024);
    QCOMPARE(::setrlimit(RLIMIT_AS, &tight), 0);
    const DecodedPicture picture = DecodeJpeg(BytesOf(file));  // at full size
    QCOMPARE(::setrlimit(RLIMIT_AS, &previous), 0);
    QVERIFY(picture.Pixels == nullptr);
    QVERIFY2(picture.Error.find("liian suuri") != std::string::npos, picture.Error.c_str());
#endif
}

}  // namespace tassula::testing

QTEST_MAIN(tassula::testing::DecoderMemoryTest)
#include "DecoderMemoryTest.moc"
