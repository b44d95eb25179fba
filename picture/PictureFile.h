#pragma once

#include <cstdint>
#include <string_view>

#include "DecodedPicture.h"
#include "PictureBounds.h"

namespace tassula {

// Reads and decodes the picture file of the given bare name (UTF-8) from the
// current working directory, afresh at every call; on Windows too the name
// reaches the file system whole, as UTF-16. Only regular files are opened,
// so a folder, a device or a FIFO is refused without blocking. The picture
// comes no larger than needed to cover atLeast (see DecodeJpeg).
DecodedPicture ReadPicture(std::string_view fileName, PixelSize atLeast);

}  // namespace tassula
