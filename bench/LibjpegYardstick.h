#pragma once

#include <cstddef>

#include "DecodedPicture.h"

namespace tassula {

// Decodes a JPEG file's bytes with libjpeg-turbo directly, to the size that
// ShowPicture decodes for an area of the given pixels: the least work that
// gives the same picture, which no loader can beat.
void DecodeWithLibjpeg(const unsigned char* bytes, std::size_t size, PixelSize area);

}  // namespace tassula
