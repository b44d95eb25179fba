#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

struct jpeg_decompress_struct;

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
// so a damaged file is reported instead of shown half grey. A picture larger
// than needed to cover atLeast is decoded smaller, as libjpeg can do in the
// same pass, which saves most of the time and memory; an empty atLeast asks
// for the full size.
DecodedPicture DecodeJpeg(const QByteArray& content, QSize atLeast = {});

// Sets the decoder, whose header has been read, to the smallest of libjpeg's
// scales whose output still covers atLeast, or to the full size.
void ScaleToCover(jpeg_decompress_struct& info, QSize atLeast);

}  // namespace tassula
