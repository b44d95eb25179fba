/*
 * Builds small test pictures in memory with Qt and writes them to files. Encode fills an RGB32
 * image with one colour, can attach a Description text, and saves it through a QBuffer into a byte
 * array. The JPEG variants then patch those encoded bytes: a comment segment is inserted right
 * after the start marker, or the frame header's height and width are overwritten. Every failure
 * throws std::runtime_error.
 */
#include "TestPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <stdexcept>

namespace tassula::testing {
namespace {

QByteArray Encode(const QColor& colour, int width, int height, const char* format,
                  const QString& description = {}) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    if (!description.isEmpty()) {
        image.setText(QStringLiteral("Description"), description);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        throw std::runtime_error("could not encode a test picture");
    }
    return bytes;
}

// Writes the high byte first and keeps only the low 16 bits; 300 becomes 0x01 then 0x2C.
void PutBigEndian16(QByteArray& bytes, qsizetype at, int value) {
    bytes[at] = static_cast<char>(value >> 8 & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

}  // namespace

QByteArray SolidJpeg(const QColor& colour, int width, int height) {
    return Encode(colour, width, height, "JPG");
}

QByteArray DescribedJpeg(const QString& description) {
    return Encode(Qt::yellow, 40, 30, "JPG", description);
}

QByteArray SolidPng(const QColor& colour) { return Encode(colour, 32, 24, "PNG"); }

QByteArray JpegWithComment(const QByteArray& comment) {
    QByteArray bytes = SolidJpeg(Qt::darkGreen);
    // A COM marker (FF FE) with a two-byte length placeholder, filled in next.
    QByteArray segment("\xFF\xFE\0\0", 4);
    // The segment length counts its own two length bytes but not the marker, so a 5-byte comment
    // gives 7.
    PutBigEndian16(segment, 2, static_cast<int>(comment.size() + 2));
    // Offset 2 is just past the two-byte start-of-image marker, which makes the comment the first
    // segment.
    bytes.insert(2, segment + comment);
    return bytes;
}

QByteArray JpegClaimingSize(int width, int height) {
    QByteArray bytes = SolidJpeg(Qt::gray);
    // The baseline frame header: marker, length, precision, height, width.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // Only a baseline header is searched for, so a writer that emits another frame type ends the
    // helper here.
    if (frame < 0) {
        throw std::runtime_error("test picture has no baseline frame header");
    }
    // Two marker bytes, two length bytes and one precision byte come first, so height sits at
    // frame+5 and width at frame+7.
    PutBigEndian16(bytes, frame + 5, height);
    PutBigEndian16(bytes, frame + 7, width);
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    // Truncate drops any older content, and a short write counts as a failure just as a failed
    // open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        throw std::runtime_error("could not write " + path.toStdString());
    }
}

}  // namespace tassula::testing
