#pragma once

#include <cstddef>
#include <span>

#include "DecodedPicture.h"
#include "PictureBounds.h"

struct jpeg_decompress_struct;

namespace tassula {

// libjpeg's working memory: a progressive picture of the largest size with
// full colour detail (4:4:4) needs 24 MiB of coefficients.
inline constexpr long MaxWorkingMemory = 64L * 1024 * 1024;

// Decodes a whole JPEG file held in memory. Unlike a lenient decoder, it
// treats every warning (a truncated or corrupt stream above all) as failure,
// so a damaged file is reported instead of shown half grey. Within the
// bounds of PictureBounds.h, no file takes long: arithmetic coding, which our pictures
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
