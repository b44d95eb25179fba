/*
 * Runs the same files through DecodeJpeg and OutlineJpeg and checks that both judge them alike.
 * For files the decoder takes, the outline must report the same size and description. For files it
 * refuses, both errors must hold the same expected reason, and the outline must carry no size or
 * description. GoodFiles and BadFiles build every case afresh from the generators in JpegFlavours
 * and TestPictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JpegDecoder.h"
#include "JpegFlavours.h"
#include "JpegOutline.h"
#include "PictureBounds.h"
#include "TestPictures.h"

namespace tassula::testing {
namespace {

// The outline is what a front end whose platform decodes the pixels knows
// of a picture, so it must accept what the strict decoder decodes, with the
// same size and description, and refuse what it refuses, for the same reason.

struct OutlineCase {
    std::string Name;
    FileBytes File;
    // Matched with find, so it need only appear somewhere in the error text.
    std::string Reason;  // of a refusal; empty for a good file
};

// Lets a case name only the fields it changes: the lambda edits a default JpegFlavour, and its
// other fields keep their defaults.
JpegFlavour Flavour(const auto& change) {
    JpegFlavour flavour;
    change(flavour);
    return flavour;
}

std::vector<OutlineCase> GoodFiles() {
    // 120 x 90 is not a multiple of the 16-pixel blocks of 4:2:0, so the blocks along the right
    // and bottom edges are only partly filled.
    const TestImage noise = Noise(120, 90);
    return {
        {"baseline 4:2:0", EncodeJpeg(noise, {}), {}},
        {"progressive", EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.Progressive = true; })), {}},
        {"restart markers", EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.RestartRows = 1; })), {}},
        {"4:4:4", EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.LumaH = f.LumaV = 1; })), {}},
        {"grayscale", EncodeJpeg(noise, Flavour([](JpegFlavour& f) { f.Grayscale = true; })), {}},
        {"one pixel", EncodeJpeg(Noise(1, 1), {}), {}},
        {"the largest side", EncodeJpeg(Flat(MaxPictureSide, 8), {}), {}},
        {"the most scans", ScanBomb(Flat(64, 64), MaxScans, false), {}},
        {"described as Qt's writer puts it", DescribedJpeg("Ilves  istuu\tkivellä. Õ–…"), {}},
        {"a broken UTF-8 comment", JpegWithComment("Ilves \xC3 ja \xFF kivi"), {}},
        {"a comment beyond the longest kept", JpegWithComment(std::string(5000, 'a')), {}},
        {"bytes after the end of the picture", SolidJpeg(Red) + "after the end", {}},
    };
}

std::vector<OutlineCase> BadFiles() {
    const FileBytes good = SolidJpeg(Blue, 200, 150);
    FileBytes twelveBits = good;
    // In the baseline frame header the marker and length take four bytes, so + 4 is the sample
    // precision, raised here to 12 from the 8 that libjpeg wrote.
    twelveBits[twelveBits.find("\xFF\xC0") + 4] = 12;
    const std::string broken = "ei ole ehjä JPEG-kuva";
    return {
        {"zero bytes", {}, broken},
        {"PNG", PngPicture(), broken},
        {"only the start", good.substr(0, 2), broken},
        {"cut in a segment", good.substr(0, 100), broken},
        {"cut in the scan", good.substr(0, good.size() - 40), broken},
        {"no end marker", good.substr(0, good.size() - 2), broken},
        {"12 bits a sample", twelveBits, broken},
        {"bomb 60000", JpegClaimingSize(60000, 60000), "liian suuri (60000x60000"},
        {"a side over the limit", EncodeJpeg(Flat(MaxPictureSide + 1, 8), {}), "liian suuri (2049x8"},
        {"too many scans", ScanBomb(Flat(64, 64), MaxScans + 2, false), "liian monta pyyhkäisyä"},
        {"arithmetic coding", EncodeJpeg(Noise(64, 64), Flavour([](JpegFlavour& f) { f.Arithmetic = true; })),
         "aritmeettinen koodaus"},
        {"CMYK", EncodeJpeg(Noise(64, 64), Flavour([](JpegFlavour& f) { f.Cmyk = true; })), "CMYK"},
    };
}

TEST(JpegOutline, AgreesWithTheDecoderOnGoodFiles) {
    for (const OutlineCase& example : GoodFiles()) {
        SCOPED_TRACE(example.Name);
        // The decoder is run first, and its size and description are what the outline is compared
        // with.
        const DecodedPicture decoded = DecodeJpeg(BytesOf(example.File));
        ASSERT_TRUE(decoded.Decoded()) << decoded.Error;
        const JpegOutline outline = OutlineJpeg(BytesOf(example.File));
        ASSERT_TRUE(outline.Accepted()) << outline.Error;
        EXPECT_EQ(outline.Size.Width, decoded.Size.Width);
        EXPECT_EQ(outline.Size.Height, decoded.Size.Height);
        EXPECT_EQ(outline.Description, decoded.Description);
    }
}

TEST(JpegOutline, RefusesWhatTheDecoderRefusesForTheSameReason) {
    for (const OutlineCase& example : BadFiles()) {
        SCOPED_TRACE(example.Name);
        const DecodedPicture decoded = DecodeJpeg(BytesOf(example.File));
        // The decoder must refuse with the expected reason as well, so a case that no longer fails
        // in the decoder cannot pass here through the outline alone.
        EXPECT_NE(decoded.Error.find(example.Reason), std::string::npos) << decoded.Error;
        const JpegOutline outline = OutlineJpeg(BytesOf(example.File));
        EXPECT_NE(outline.Error.find(example.Reason), std::string::npos) << outline.Error;
        EXPECT_TRUE(outline.Size.IsEmpty());
        EXPECT_TRUE(outline.Description.empty());
    }
}

}  // namespace
}  // namespace tassula::testing
