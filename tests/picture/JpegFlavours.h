#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tassula::testing {

// A file's content as the tests make and cut it.
using FileBytes = std::string;

struct Colour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
};

inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour Green{0, 160, 0};
inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Grey{128, 128, 128};

// A picture to encode, row by row.
struct TestImage {
    int Width = 0;
    int Height = 0;
    std::vector<Colour> Pixels;

    [[nodiscard]] Colour At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

// A picture of one colour.
TestImage Flat(int width, int height, Colour colour = Green);

// A picture of random colours, the costliest kind to code; the same at
// every call.
TestImage Noise(int width, int height);

// How libjpeg is to encode a test picture: every way a JPEG file can be
// coded that a decoder meets.
struct JpegFlavour {
    bool Progressive = false;
    bool Arithmetic = false;
    int RestartRows = 0;       // a restart marker every so many rows of blocks
    int LumaH = 2, LumaV = 2;  // luma sampling; 1 x 1 is 4:4:4, 2 x 1 4:2:2, 2 x 2 4:2:0
    bool Grayscale = false;
    bool Cmyk = false;
    int Quality = 85;
};

// The picture encoded by libjpeg as the flavour says.
FileBytes EncodeJpeg(const TestImage& picture, const JpegFlavour& flavour);

// The picture, progressive, in the given number of scans (ten or more, an
// even number): the ten of libjpeg's simple progression, then a pair of them
// (a first scan of the red chroma's detail and its refinement) again and
// again. Valid to the letter, each scan one more pass over the picture's
// blocks and data. Huffman or arithmetic coded.
FileBytes ScanBomb(const TestImage& picture, int scans, bool arithmetic);

}  // namespace tassula::testing
