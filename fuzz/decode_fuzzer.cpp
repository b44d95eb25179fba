// libFuzzer target: the picture decoder, given any bytes, decodes them or
// says why not, within the bounds it promises; it never crashes, leaks or
// touches memory it does not own. The first byte picks the size the picture
// is decoded to cover (none, the picture area, or the area on a dense
// screen), so that every scaling path is fuzzed.
#include <QByteArray>
#include <QSize>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data, size);
    constexpr std::array<QSize, 3> Areas{QSize(), QSize(488, 376), QSize(976, 752)};
    const QSize area = Areas[bytes.front() % Areas.size()];
    const std::span<const std::uint8_t> file = bytes.subspan(1);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the fuzzer's bytes as Qt takes them
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                       static_cast<qsizetype>(file.size()));
    const tassula::DecodedPicture picture = tassula::DecodeJpeg(content, area);
    // Exactly one of a picture and a reason.
    if (picture.Image.isNull() == picture.Error.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
