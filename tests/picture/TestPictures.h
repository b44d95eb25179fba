#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "JpegFlavours.h"

namespace tassula::testing {

// A small JPEG of one colour.
FileBytes SolidJpeg(Colour colour, int width = 32, int height = 24);

// A small JPEG of one colour that carries the given bytes as a JPEG comment,
// the first segment after the start of the file.
FileBytes JpegWithComment(std::string_view comment);

// A small JPEG that carries the description as Qt's writer puts it, as the
// build does for our pictures.
FileBytes DescribedJpeg(std::string_view description);

// A valid small JPEG whose header claims the given size instead.
FileBytes JpegClaimingSize(int width, int height);

// A whole PNG picture of one pixel.
FileBytes PngPicture();

void WriteFile(const std::filesystem::path& path, const FileBytes& content);

// The bytes of a file's content, as the decoder takes them.
inline std::span<const std::byte> BytesOf(std::string_view content) {
    return std::as_bytes(std::span(content));
}

}  // namespace tassula::testing
