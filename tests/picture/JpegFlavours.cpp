/*
 * Builds the JPEG files that the picture tests feed to the decoders: plain and random test images,
 * an encoder that drives libjpeg's compressor from a JpegFlavour, and a scan bomb. EncodeJpeg
 * writes into a buffer that libjpeg allocates, and OnError turns libjpeg's errors into exceptions.
 * ScanBomb encodes through EncodeJpeg, finds the scans with Scans and repeats one pair of them
 * before the end marker.
 */
#include "JpegFlavours.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <jpeglib.h>

namespace tassula::testing {
namespace {

// Stands in for libjpeg's error_exit, which must not return: it formats libjpeg's message and
// throws it, so EncodeJpeg's holders destroy the compressor and free the buffer on the way out.
[[noreturn]] void OnError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, message);
    throw std::runtime_error(message);
}

// The scans of a file: where each starts (its SOS marker) and ends (the next
// marker that is not a restart).
struct Scan {
    std::size_t Begin;
    std::size_t End;
};

// The search for an end starts past the SOS, and index at + 2 is never taken as an end. An FF
// followed by 00 is stuffed data and FF D0 to FF D7 are restarts, so neither ends a scan. A scan
// at 100 followed by a DHT at 900 gives {100, 900}.
std::vector<Scan> Scans(const FileBytes& file) {
    constexpr std::string_view StartOfScan = "\xFF\xDA";
    std::vector<Scan> scans;
    for (std::size_t at = file.find(StartOfScan); at != FileBytes::npos;
         at = file.find(StartOfScan, at + 2)) {
        std::size_t end = at + 2;
        while (end + 1 < file.size()) {
            const auto next = static_cast<unsigned char>(file[end + 1]);
            if (file[end] == '\xFF' && next != 0 && (next < 0xD0 || next > 0xD7) && end > at + 2) {
                break;
            }
            ++end;
        }
        scans.push_back({at, end});
    }
    return scans;
}

}  // namespace

// The pixel count is multiplied in size_t, so a large width times height does not overflow int.
TestImage Flat(int width, int height, Colour colour) {
    return {width, height,
            std::vector<Colour>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour)};
}

TestImage Noise(int width, int height) {
    TestImage noise = Flat(width, height);
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same pictures at every run
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> channel(0, 255);
    // Each pixel draws three values, red, green and then blue; a braced list fixes that order of
    // evaluation.
    std::generate(noise.Pixels.begin(), noise.Pixels.end(), [&] {
        return Colour{static_cast<std::uint8_t>(channel(random)), static_cast<std::uint8_t>(channel(random)),
                      static_cast<std::uint8_t>(channel(random))};
    });
    return noise;
}

FileBytes EncodeJpeg(const TestImage& picture, const JpegFlavour& flavour) {
    // libjpeg allocates the encoded file with malloc and leaves it to us.
    struct Output {
        unsigned char* Data = nullptr;
        unsigned long Size = 0;
        Output() = default;
        Output(const Output&) = delete;
        Output& operator=(const Output&) = delete;
        Output(Output&&) = delete;
        Output& operator=(Output&&) = delete;
        ~Output() { std::free(Data); }  // NOLINT(cppcoreguidelines-no-malloc)
    } output;
    // Declared after output, so it is destroyed first: the compressor is torn down before the
    // buffer it writes into is freed.
    struct Compressor {
        jpeg_compress_struct Info{};
        jpeg_error_mgr Errors{};
        Compressor() {
            Info.err = jpeg_std_error(&Errors);
            Errors.error_exit = OnError;
            jpeg_create_compress(&Info);
        }
        Compressor(const Compressor&) = delete;
        Compressor& operator=(const Compressor&) = delete;
        Compressor(Compressor&&) = delete;
        Compressor& operator=(Compressor&&) = delete;
        ~Compressor() { jpeg_destroy_compress(&Info); }
    } compressor;
    jpeg_compress_struct& info = compressor.Info;
    jpeg_mem_dest(&info, &output.Data, &output.Size);
    info.image_width = static_cast<JDIMENSION>(picture.Width);
    info.image_height = static_cast<JDIMENSION>(picture.Height);
    // Must be set before jpeg_set_defaults, which chooses the file's colour space and components
    // from in_color_space.
    info.input_components = flavour.Cmyk ? 4 : 3;
    info.in_color_space = flavour.Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, flavour.Quality, TRUE);
    if (flavour.Grayscale) {
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    } else if (!flavour.Cmyk) {
        // After jpeg_set_defaults an RGB input becomes YCbCr, and comp_info[0] is its luma; chroma
        // keeps 1 x 1 sampling, so luma at 2 x 2 gives 4:2:0.
        jpeg_component_info& luma = *info.comp_info;
        luma.h_samp_factor = flavour.LumaH;
        luma.v_samp_factor = flavour.LumaV;
    }
    info.arith_code = flavour.Arithmetic ? TRUE : FALSE;
    // Optimised tables apply only to Huffman coding, so they are asked for only when arithmetic
    // coding is off.
    info.optimize_coding = flavour.Arithmetic ? FALSE : TRUE;
    info.restart_in_rows = flavour.RestartRows;
    if (flavour.Progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row;
    while (info.next_scanline < info.image_height) {
        row.clear();
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < picture.Width; ++x) {
            const Colour pixel = picture.At(x, y);
            if (flavour.Cmyk) {  // CMYK as Adobe writes it: inverted, no black
                row.insert(row.end(), {static_cast<unsigned char>(255 - pixel.Red),
                                       static_cast<unsigned char>(255 - pixel.Green),
                                       static_cast<unsigned char>(255 - pixel.Blue), 0});
            } else {
                row.insert(row.end(), {pixel.Red, pixel.Green, pixel.Blue});
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes the end marker and settles output.Size; only after this are the buffer's bytes
    // complete for the copy below.
    jpeg_finish_compress(&info);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libjpeg's bytes as characters
    return {reinterpret_cast<const char*>(output.Data), static_cast<std::size_t>(output.Size)};
}

FileBytes ScanBomb(const TestImage& picture, int scans, bool arithmetic) {
    constexpr int ProgressionScans = 10;
    // Twelve scans pass, as the ten and one pair; nine or eleven throw.
    if (scans < ProgressionScans || (scans - ProgressionScans) % 2 != 0) {
        throw std::invalid_argument("a scan bomb has ten scans and pairs more");
    }
    const int extraPairs = (scans - ProgressionScans) / 2;
    JpegFlavour flavour;
    flavour.Progressive = true;
    flavour.Arithmetic = arithmetic;
    const FileBytes file = EncodeJpeg(picture, flavour);
    // libjpeg's simple progression for colour pictures: scan 2 sends the red
    // chroma's detail less its last bit, scan 7 refines that bit. Each pair
    // leaves the coefficients as they were, so a decoder takes it again and
    // again without a warning.
    const std::vector<Scan> written = Scans(file);
    if (written.size() != ProgressionScans) {
        throw std::runtime_error("unexpected scans in a progressive test picture");
    }
    const Scan first = written[2];
    const Scan refinement = written[7];
    const FileBytes pair = file.substr(first.Begin, first.End - first.Begin) +
                           file.substr(refinement.Begin, refinement.End - refinement.Begin);
    // The copies go before the final two bytes, the FF D9 end marker, which is then put back. For
    // 14 scans, two copies of the pair follow the ten written scans.
    FileBytes bomb = file.substr(0, file.size() - 2);  // all but the end marker
    for (int pairs = 0; pairs < extraPairs; ++pairs) {
        bomb += pair;
    }
    return bomb + file.substr(file.size() - 2);
}

}  // namespace tassula::testing
