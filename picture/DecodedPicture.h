#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace tassula {

// A size in pixels; empty when either side is not positive.
struct PixelSize {
    int Width = 0;
    int Height = 0;

    [[nodiscard]] bool IsEmpty() const noexcept { return Width <= 0 || Height <= 0; }
};

// A picture read from a file, or the reason it could not be.
struct DecodedPicture {
    // Row by row from the top, each pixel 0xffRRGGBB as a native 32-bit
    // word: what Qt's RGB32 images and Windows' 32-bit bitmaps hold, so each
    // front end shows the pixels as they are. Null when decoding failed; an
    // array rather than a vector, so that the decoder's rows need not be
    // cleared before it writes them.
    std::unique_ptr<std::uint32_t[]> Pixels;
    PixelSize Size;
    std::string Error;        // why it failed, in Finnish (UTF-8)
    std::string Description;  // the text alternative the file carries, if any (UTF-8)

    [[nodiscard]] bool Decoded() const noexcept { return Error.empty(); }
};

// A picture that could not be had, and why.
inline DecodedPicture Refused(std::string reason) {
    DecodedPicture picture;
    picture.Error = std::move(reason);
    return picture;
}

}  // namespace tassula
