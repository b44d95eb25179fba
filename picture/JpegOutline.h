#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "DecodedPicture.h"

namespace tassula {

// What a JPEG file's markers tell of it without decoding its pixels.
struct JpegOutline {
    PixelSize Size;
    std::string Error;        // why it is refused, in Finnish (UTF-8)
    std::string Description;  // as DecodeJpeg gives it

    [[nodiscard]] bool Accepted() const noexcept { return Error.empty(); }
};

// Checks a whole JPEG file held in memory against the same bounds and
// refusals as DecodeJpeg, for a front end whose platform decodes the pixels
// itself (a web browser, which is lenient): its structure must be whole, from
// the start-of-image marker through every segment and scan to the
// end-of-image marker, so a truncated file is refused. One linear pass over
// the bytes; nothing is allocated but the description.
JpegOutline OutlineJpeg(std::span<const std::byte> content);

}  // namespace tassula
