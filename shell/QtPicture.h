#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

#include "DecodedPicture.h"

namespace tassula {

// A decoded picture's pixels as a QImage, without a copy: the image takes
// them over and frees them with its last copy. A picture that failed gives
// a null image.
inline QImage ToQImage(DecodedPicture&& picture) {
    if (!picture.Pixels) {
        return {};
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the pixels' bytes, as Qt takes them
    auto* bytes = reinterpret_cast<uchar*>(picture.Pixels.get());
    QImage image(
        bytes, picture.Size.Width, picture.Size.Height, static_cast<qsizetype>(picture.Size.Width) * 4,
        QImage::Format_RGB32,
        [](void* owned) { std::default_delete<std::uint32_t[]>()(static_cast<std::uint32_t*>(owned)); },
        picture.Pixels.get());
    static_cast<void>(picture.Pixels.release());  // the image owns them now
    return image;
}

}  // namespace tassula
