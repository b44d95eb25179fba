#include "JpegDecoder.h"

#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include <jpeglib.h>

// After jpeglib.h, which it builds on.
#include <jerror.h>

#include "Description.h"
#include "RefusalReasons.h"

namespace tassula {
namespace {

enum class Step {
    Decoded,
    Corrupt,
    TooLarge,
    OutOfMemory,
    TooManyScans,
    UnsupportedColours,
    UnsupportedCoding
};

// libjpeg reports errors by calling error_exit, which must not return; we
// jump back to the decoding frame. That frame holds only trivially
// destructible objects, so the jump skips no destructor. The progress
// monitor jumps back the same way when a file has too many scans.
struct DecodeState {
    jpeg_error_mgr Errors;
    jpeg_progress_mgr Progress;
    std::jmp_buf Return;
    Step Failure;
    char Message[JMSG_LENGTH_MAX];
};

DecodeState& StateOf(j_common_ptr info) { return *static_cast<DecodeState*>(info->client_data); }

[[noreturn]] void Fail(j_common_ptr info, Step failure) {
    DecodeState& state = StateOf(info);
    state.Failure = failure;
    std::longjmp(state.Return, 1);  // NOLINT(cert-err52-cpp): libjpeg is C and cannot unwind
}

[[noreturn]] void OnError(j_common_ptr info) {
    StateOf(info).Errors.format_message(info, StateOf(info).Message);
    const int code = info->err->msg_code;
    // libjpeg's working memory is capped; a picture that needs more is too
    // large, not damaged.
    Fail(info,
         code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE ? Step::OutOfMemory : Step::Corrupt);
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {  // a warning: the data are corrupt
        OnError(info);
    }
}

// Every scan of a progressive or arithmetic-coded file is one more pass over
// all of the picture's blocks, and libjpeg takes a scan that repeats
// finished coefficients without a word; counting them is what bounds the
// time a file can take.
void OnProgress(j_common_ptr info) {
    if (info->is_decompressor != 0 &&
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {  // NOLINT
        Fail(info, Step::TooManyScans);
    }
}

std::string FirstComment(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker == JPEG_COM) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as libjpeg keeps them
            const std::string_view raw(reinterpret_cast<const char*>(marker->data), marker->data_length);
            return CleanDescription(raw, MaxDescriptionLength);
        }
    }
    return {};
}

// The pixels' room, or false when memory cannot hold them.
bool Allocate(DecodedPicture& picture, unsigned int width, unsigned int height) {
    try {
        // Uninitialised: libjpeg writes every pixel.
        picture.Pixels = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t{width} * height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    picture.Size = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// Decodes into *picture, which the caller owns so that a jump out of
// libjpeg leaves it to the caller's destructor.
Step Decode(std::span<const std::byte> content, PixelSize atLeast, DecodedPicture* picture,
            DecodeState& state) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&state.Errors);
    state.Errors.error_exit = OnError;
    state.Errors.emit_message = OnMessage;
    state.Progress.progress_monitor = OnProgress;
    if (setjmp(state.Return) != 0) {  // NOLINT(cert-err52-cpp): see OnError
        jpeg_destroy_decompress(&info);
        return state.Failure;
    }
    jpeg_create_decompress(&info);
    info.client_data = &state;
    info.progress = &state.Progress;
    // Bounds libjpeg's own working memory as well as the pixels below.
    info.mem->max_memory_to_use = MaxWorkingMemory;
    jpeg_save_markers(&info, JPEG_COM, MaxCommentBytes);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as libjpeg takes them
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(content.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MaxPictureSide || info.image_height > MaxPictureSide) {
        std::snprintf(state.Message, JMSG_LENGTH_MAX, "%ux%u", info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return Step::TooLarge;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return Step::UnsupportedColours;
    }
    if (info.arith_code != 0) {
        jpeg_destroy_decompress(&info);
        return Step::UnsupportedCoding;
    }
    picture->Description = FirstComment(info);
    ScaleToCover(info, atLeast);
    // A pixel 0xffRRGGBB is, in memory on a little-endian machine, B, G, R,
    // X: libjpeg writes it straight into the picture.
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    if (!Allocate(*picture, info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return Step::OutOfMemory;
    }
    while (info.output_scanline < info.output_height) {
        std::uint32_t* rowPixels = &picture->Pixels[std::size_t{info.output_scanline} * info.output_width];
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): libjpeg writes the pixels' bytes
        auto* row = reinterpret_cast<JSAMPROW>(rowPixels);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Step::Decoded;
}

// Why a picture was refused, in Finnish, as the player's report says it;
// detail is libjpeg's own message or the picture's size.
std::string RefusalReason(Step step, const std::string& detail) {
    switch (step) {
        case Step::Decoded:
            break;
        case Step::Corrupt:
            return NotIntactJpeg(detail);
        case Step::TooLarge:
            return TooLargePicture(detail, MaxPictureSide);
        case Step::OutOfMemory:
            return "kuva on liian suuri: sen purkamiseen ei riitä muisti";
        case Step::TooManyScans:
            return TooManyScans(MaxScans);
        case Step::UnsupportedColours:
            return std::string(UnsupportedColours);
        case Step::UnsupportedCoding:
            return std::string(UnsupportedCoding);
    }
    return "tuntematon virhe";
}

}  // namespace

void ScaleToCover(jpeg_decompress_struct& info, PixelSize atLeast) {
    constexpr unsigned int Eighths = 8;
    info.scale_denom = Eighths;
    for (info.scale_num = atLeast.IsEmpty() ? Eighths : 1;; ++info.scale_num) {
        jpeg_calc_output_dimensions(&info);
        const bool covers = static_cast<int>(info.output_width) >= atLeast.Width &&
                            static_cast<int>(info.output_height) >= atLeast.Height;
        if (covers || info.scale_num == Eighths) {
            return;
        }
    }
}

DecodedPicture DecodeJpeg(std::span<const std::byte> content, PixelSize atLeast) {
    DecodedPicture picture;
    DecodeState state{};
    const Step step = Decode(content, atLeast, &picture, state);
    if (step != Step::Decoded) {
        return Refused(RefusalReason(step, static_cast<const char*>(state.Message)));
    }
    return picture;
}

}  // namespace tassula
