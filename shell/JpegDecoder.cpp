#include "JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace tassula {
namespace {

// libjpeg reports errors by calling error_exit, which must not return; we
// jump back to the decoding frame. That frame holds only trivially
// destructible objects, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Return;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
    // The manager is the first member of ErrorManager, as libjpeg intends.
    auto* errors =
        reinterpret_cast<ErrorManager*>(info->err);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    errors->Base.format_message(info, errors->Message);
    std::longjmp(errors->Return, 1);  // NOLINT(cert-err52-cpp): libjpeg is C and cannot unwind
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0) {  // a warning: the data are corrupt
        OnError(info);
    }
}

enum class Step { Decoded, Corrupt, TooLarge, UnsupportedColours };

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
Step Decode(const QByteArray& content, QSize atLeast, DecodedPicture* picture, char* message) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnError;
    errors.Base.emit_message = OnMessage;
    if (setjmp(errors.Return) != 0) {  // NOLINT(cert-err52-cpp): see OnError
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.Message);
        return Step::Corrupt;
    }
    jpeg_create_decompress(&info);
    // Bounds libjpeg's own working memory as well as the pixels below.
    info.mem->max_memory_to_use = 64L * 1024 * 1024;
    jpeg_save_markers(&info, JPEG_COM, MaxCommentBytes);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as libjpeg takes them
    const auto* bytes = reinterpret_cast<const unsigned char*>(content.constData());
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(content.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > MaxPictureSide || info.image_height > MaxPictureSide) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%ux%u", info.image_width, info.image_height);
        return Step::TooLarge;
    }
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return Step::UnsupportedColours;
    }
    picture->Description = FirstComment(info);
    ScaleToCover(info, atLeast);
    // Qt's RGB32 is 0xffRRGGBB, which in memory on a little-endian machine is
    // B, G, R, X: libjpeg writes it straight into the image.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    picture->Image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                            QImage::Format_RGB32);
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
    char message[JMSG_LENGTH_MAX] = {};
    switch (Decode(content, atLeast, &picture, message)) {
        case Step::Decoded:
            return picture;
        case Step::Corrupt:
            return Refused(
                QStringLiteral("sisältö ei ole ehjä JPEG-kuva (%1)").arg(QString::fromLocal8Bit(message)));
        case Step::TooLarge:
            return Refused(
                QStringLiteral("kuva on liian suuri (%1 pikseliä, enintään %2 kummallakin sivulla)")
                    .arg(QString::fromLatin1(message))
                    .arg(MaxPictureSide));
        case Step::UnsupportedColours:
            return Refused(QStringLiteral("kuvan värimallia (CMYK) ei tueta"));
    }
    return Refused(QStringLiteral("tuntematon virhe"));
}

}  // namespace tassula
