#pragma once

#include <QString>

#include "JpegDecoder.h"

namespace tassula {

// The largest picture file read. Our pictures take a few hundred kilobytes;
// the bound keeps a huge file out of memory and, with the decoder's own
// bounds, the time any file takes to decode short.
inline constexpr qint64 MaxFileBytes = 16LL * 1024 * 1024;

// Reads and decodes the picture file of the given bare name from the current
// working directory, afresh at every call. Only regular files are opened,
// so a folder, a device or a FIFO is refused without blocking. The picture
// comes no larger than needed to cover atLeast (see DecodeJpeg).
DecodedPicture ReadPicture(const QString& fileName, QSize atLeast);

}  // namespace tassula
