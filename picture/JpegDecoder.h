#pragma once

#include <cstddef>
#include <span>

#include "DecodedPicture.h"

struct jpeg_decompress_struct;

namespace tassula {

// The largest picture accepted, on each side. Our pictures are 976 x 752,
// twice the density of the 488 x 376 area; twice that again still fits.
// Anything beyond is a broken or hostile file, refused before its pixels are
// allocated, and the bound keeps each pass over a picture short.
inline constexpr int MaxPictureSide = 2048;

// The most scans a file may have. Our pictures have one, a progressive
// picture from a common encoder about ten; a file with more is refused
// before it can hold the window up (each scan is a pass over the picture).
inline constexpr int MaxScans = 32;

// libjpeg's working memory: a progressive picture of the largest size with
// full colour detail (4:4:4) needs 24 MiB of coefficients.
inline constexpr long MaxWorkingMemory = 64L * 1024 * 1024;

// The longest description kept from a file, in characters: a few sentences
// are all a player needs, whatever a file brings.
inline constexpr std::size_t MaxDescriptionLength = 500;

// Decodes a whole JPEG file held in memory. Unlike a lenient decoder, it
// treats every warning (a truncated or corrupt stream above all) as failure,
// so a damaged file is reported instead of shown half grey. Within the
// bounds above, no file takes long: arithmetic coding, which our pictures
// never use and which decodes several times slower, is refused. A picture
// larger than needed to cover atLeast is decoded smaller, as libjpeg can do
// in the same pass, which saves most of the time and memory; an empty
// atLeast asks for the full size. The description is the file's first JPEG
// comment, read in the same pass, without the "Description: " that Qt's
// writer puts before it, as one line of at most MaxDescriptionLength
// characters.
DecodedPicture DecodeJpeg(std::span<const std::byte> content, PixelSize atLeast = {});

// Sets the decoder, whose header has been read, to the smallest of libjpeg's
// scales whose output still covers atLeast, or to the full size.
void ScaleToCover(jpeg_decompress_struct& info, PixelSize atLeast);

}  // namespace tassula
