#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tassula {

// The largest picture accepted, on each side. Our pictures are drawn for a
// 488 x 376 area at up to twice its density; anything far beyond that is a
// broken or hostile file, refused before its pixels are allocated.
inline constexpr int MaxPictureSide = 4096;

struct DecodedPicture {
    QImage Image;   // null when decoding failed
    QString Error;  // why, in Finnish, when it failed
};

// Decodes a whole JPEG file held in memory. Unlike a lenient decoder, it
// treats every warning (a truncated or corrupt stream above all) as failure,
// so a damaged file is reported instead of shown half grey.
DecodedPicture DecodeJpeg(const QByteArray& content);

}  // namespace tassula
