#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstddef>
#include <span>

namespace tassula::testing {

// A small JPEG of one colour.
QByteArray SolidJpeg(const QColor& colour, int width = 32, int height = 24);

// A small JPEG of one colour that carries the description as Qt's writer
// puts it, as the build does for our pictures.
QByteArray DescribedJpeg(const QString& description);

// A small JPEG of one colour that carries the given bytes as a JPEG comment,
// the first segment after the start of the file.
QByteArray JpegWithComment(const QByteArray& comment);

// A valid small JPEG whose header claims the given size instead.
QByteArray JpegClaimingSize(int width, int height);

// The same picture as PNG data.
QByteArray SolidPng(const QColor& colour);

void WriteFile(const QString& path, const QByteArray& content);

// The bytes of a file's content, as the decoder takes them.
inline std::span<const std::byte> BytesOf(const QByteArray& content) {
    return std::as_bytes(std::span(content.constData(), static_cast<std::size_t>(content.size())));
}

}  // namespace tassula::testing
