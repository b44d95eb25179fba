#pragma once

#include <cstdint>
#include <string_view>

#include "DecodedPicture.h"

namespace tassula {

// The largest picture file read. Our pictures take a few hundred kilobytes;
// the bound keeps a huge file out of memory and, with the decoder's own
// bounds, the time any file takes to decode short.
inline constexpr std::uintmax_t MaxFileBytes = 16ULL * 1024 * 1024;

// Reads and decodes the picture file of the given bare name (UTF-8) from the
// current working directory, afresh at every call; on Windows too the name
// reaches the file system whole, as UTF-16. Only regular files are opened,
// so a folder, a device or a FIFO is refused without blocking. The picture
// comes no larger than needed to cover atLeast (see DecodeJpeg).
DecodedPicture ReadPicture(std::string_view fileName, PixelSize atLeast);

}  // namespace tassula
