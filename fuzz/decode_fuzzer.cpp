// libFuzzer target: the picture decoder, given any bytes, decodes them or
// says why not, within the bounds it promises; it never crashes, leaks or
// touches memory it does not own. The first byte picks the size the picture
// is decoded to cover (none, the picture area, or the area on a dense
// screen), so that every scaling path is fuzzed. The outline of the same
// bytes, which the web page checks a picture with, must accept whatever the
// decoder decodes at full size, with the same size and description.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "JpegDecoder.h"
#include "JpegOutline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::byte> bytes = std::as_bytes(std::span(data, size));
    constexpr std::array<tassula::PixelSize, 3> Areas{{{}, {488, 376}, {976, 752}}};
    const tassula::PixelSize area = Areas[static_cast<std::size_t>(bytes.front()) % Areas.size()];
    const tassula::DecodedPicture picture = tassula::DecodeJpeg(bytes.subspan(1), area);
    // Exactly one of a picture and a reason.
    if ((picture.Pixels == nullptr) == picture.Error.empty() ||
        (picture.Pixels != nullptr) == picture.Size.IsEmpty()) {
        __builtin_trap();
    }
    const tassula::JpegOutline outline = tassula::OutlineJpeg(bytes.subspan(1));
    if (outline.Accepted() == outline.Size.IsEmpty()) {
        __builtin_trap();
    }
    if (area.IsEmpty() && picture.Decoded() &&
        (!outline.Accepted() || outline.Size.Width != picture.Size.Width ||
         outline.Size.Height != picture.Size.Height || outline.Description != picture.Description)) {
        __builtin_trap();
    }
    return 0;
}
