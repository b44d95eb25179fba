#pragma once

#include <QString>

#include "JpegDecoder.h"

namespace tassula {

// Reads and decodes the picture file of the given bare name from the current
// working directory, afresh at every call. Only regular files are opened,
// so a folder, a device or a FIFO is refused without blocking. The picture
// comes no larger than needed to cover atLeast (see DecodeJpeg).
DecodedPicture ReadPicture(const QString& fileName, QSize atLeast);

}  // namespace tassula
