#include "JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// After jpeglib.h, which it builds on.
#include <jerror.h>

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

// A UTF-8 character takes at most four bytes; nothing beyond what the kept
// description can hold is saved from the file.
constexpr unsigned int MaxCommentBytes = MaxDescriptionLength * 4;

QString FirstComment(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker == JPEG_COM) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as libjpeg keeps them
            QString text = QString::fromUtf8(reinterpret_cast<const char*>(marker->data),
                                             static_cast<qsizetype>(marker->data_length))
                               .simplified();
            const QLatin1String qtKey("Description: ");
            if (text.startsWith(qtKey)) {
                text.remove(0, qtKey.size());
            }
            text.truncate(MaxDescriptionLength);
            return text;
        }
    }
    return {};
}

// Decodes into *picture, which the caller owns so that a jump out of
// libjpeg leaves it to the caller's destructor.
Step Decode(const QByteArray& content, QSize atLeast, DecodedPicture* picture, DecodeState& state) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&state.Errors);
    state.Errors.error_exit = OnError;
    state.Errors.emit_message = OnMessage;
    state.Progress.progress_monitor = OnProgress;
    if (setjmp(state.Return) != 0) {  // NOLINT(cert-err52-cpp): see OnError
        jpeg_destroy_decompress(&info);
        picture->Image = QImage();
        return state.Failure;
    }
    jpeg_create_decompress(&info);
    info.client_data = &state;
    info.progress = &state.Progress;
    // Bounds libjpeg's own working memory as well as the pixels below.
    info.mem->max_memory_to_use = MaxWorkingMemory;
    jpeg_save_markers(&info, JPEG_COM, MaxCommentBytes);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as libjpeg takes them
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.constData());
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
    // Qt's RGB32 is 0xffRRGGBB, which in memory on a little-endian machine is
    // B, G, R, X: libjpeg writes it straight into the image.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    picture->Image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                            QImage::Format_RGB32);
    if (picture->Image.isNull()) {  // its pixels could not be allocated
        jpeg_destroy_decompress(&info);
        return Step::OutOfMemory;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture->Image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Step::Decoded;
}

}  // namespace

void ScaleToCover(jpeg_decompress_struct& info, QSize atLeast) {
    constexpr unsigned int Eighths = 8;
    info.scale_denom = Eighths;
    for (info.scale_num = atLeast.isEmpty() ? Eighths : 1;; ++info.scale_num) {
        jpeg_calc_output_dimensions(&info);
        const bool covers = static_cast<int>(info.output_width) >= atLeast.width() &&
                            static_cast<int>(info.output_height) >= atLeast.height();
        if (covers || info.scale_num == Eighths) {
            return;
        }
    }
}

DecodedPicture DecodeJpeg(const QByteArray& content, QSize atLeast) {
    DecodedPicture picture;
    DecodeState state{};
    switch (Decode(content, atLeast, &picture, state)) {
        case Step::Decoded:
            return picture;
        case Step::Corrupt:
            return Refused(QStringLiteral("sisältö ei ole ehjä JPEG-kuva (%1)")
                               .arg(QString::fromLocal8Bit(static_cast<const char*>(state.Message))));
        case Step::TooLarge:
            return Refused(
                QStringLiteral("kuva on liian suuri (%1 pikseliä, enintään %2 kummallakin sivulla)")
                    .arg(QString::fromLatin1(static_cast<const char*>(state.Message)))
                    .arg(MaxPictureSide));
        case Step::OutOfMemory:
            return Refused(QStringLiteral("kuva on liian suuri: sen purkamiseen ei riitä muisti"));
        case Step::TooManyScans:
            return Refused(QStringLiteral("kuvassa on liian monta pyyhkäisyä (yli %1), ja sen purkaminen "
                                          "jumittaisi pelin")
                               .arg(MaxScans));
        case Step::UnsupportedColours:
            return Refused(QStringLiteral("kuvan värimallia (CMYK) ei tueta"));
        case Step::UnsupportedCoding:
            return Refused(QStringLiteral("kuvan koodaustapaa (aritmeettinen koodaus) ei tueta"));
    }
    return Refused(QStringLiteral("tuntematon virhe"));
}

}  // namespace tassula
