/*
 * Decodes a JPEG held in memory with libjpeg alone and then drops the pixels. The decode is scaled
 * by ScaleToCover for the given area and converted to four-byte BGRX pixels. The calls keep
 * libjpeg's fixed order: create, source, header, output settings, start, scanlines, finish,
 * destroy.
 */
#include "LibjpegYardstick.h"

#include <cstdio>
#include <memory>

// After cstdio, whose FILE it takes.
#include <jpeglib.h>

#include "JpegDecoder.h"

namespace tassula {

void DecodeWithLibjpeg(const unsigned char* bytes, std::size_t size, PixelSize area) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    ScaleToCover(info, area);
    // libjpeg takes output settings such as the colour space only between jpeg_read_header and
    // jpeg_start_decompress.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // Left uninitialised, as a decoded picture's pixels are.
    const std::size_t rowBytes = std::size_t{info.output_width} * 4;
    const auto pixels = std::make_unique_for_overwrite<unsigned char[]>(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        // Each row is written at output_scanline times rowBytes, one scanline per call: with an
        // output 100 pixels wide, row 3 starts at byte 1200.
        JSAMPROW row = &pixels[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

}  // namespace tassula
