#pragma once

#include <QByteArray>
#include <QImage>

namespace tassula::testing {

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
QByteArray EncodeJpeg(const QImage& picture, const JpegFlavour& flavour);

// The picture, progressive, in the given number of scans (ten or more, an
// even number): the ten of libjpeg's simple progression, then a pair of them
// (a first scan of the red chroma's detail and its refinement) again and
// again. Valid to the letter, each scan one more pass over the picture's
// blocks and data. Huffman or arithmetic coded.
QByteArray ScanBomb(const QImage& picture, int scans, bool arithmetic);

// A picture of random colours, the costliest kind to code.
QImage Noise(int width, int height);

}  // namespace tassula::testing
