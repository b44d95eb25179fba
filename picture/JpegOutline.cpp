/*
 * Checks a JPEG file's structure without decoding it, in one pass over its markers. Walker keeps a
 * position and stops at the first refusal, which Refuse records in the outline's Error. Walk then
 * clears the size and description so a refused outline carries only the reason. Each frame,
 * comment and scan segment is handed to its own step; other segments are stepped over by their
 * length.
 */
#include "JpegOutline.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Description.h"
#include "PictureBounds.h"
#include "RefusalReasons.h"

namespace tassula {
namespace {

constexpr std::uint8_t MarkerPrefix = 0xFF;
constexpr std::uint8_t StartOfImage = 0xD8;
constexpr std::uint8_t EndOfImage = 0xD9;
constexpr std::uint8_t StartOfScan = 0xDA;
constexpr std::uint8_t Comment = 0xFE;
constexpr std::uint8_t Stuffing = 0x00;
constexpr std::uint8_t Temporary = 0x01;
constexpr std::uint8_t FirstRestart = 0xD0;
constexpr std::uint8_t LastRestart = 0xD7;
constexpr std::uint8_t HuffmanTables = 0xC4;
constexpr std::uint8_t ArithmeticConditioning = 0xCC;
constexpr std::uint8_t ReservedFrame = 0xC8;
constexpr std::uint8_t FirstFrame = 0xC0;
constexpr std::uint8_t LastFrame = 0xCF;
constexpr std::uint8_t ProgressiveFrame = 0xC2;
constexpr std::uint8_t FirstArithmeticFrame = 0xC9;

bool IsRestart(std::uint8_t marker) { return marker >= FirstRestart && marker <= LastRestart; }

bool IsFrame(std::uint8_t marker) {
    return marker >= FirstFrame && marker <= LastFrame && marker != HuffmanTables &&
           marker != ReservedFrame && marker != ArithmeticConditioning;
}

// Walks the file's markers, segments and scans once, front to back.
class Walker {
public:
    explicit Walker(std::span<const std::byte> content) : content_(content) {}

    JpegOutline Walk() {
        // Byte yields 0 past the end, so an empty or one-byte file is refused here without reading
        // out of range.
        if (Byte(0) != MarkerPrefix || Byte(1) != StartOfImage) {
            Refuse(NotIntactJpeg("tiedoston alussa ei ole JPEG-tunnistetta"));
            return std::move(outline_);
        }
        position_ = 2;
        // Each pass either consumes a marker or refuses, so the loop ends at end-of-image or at
        // the first refusal.
        while (outline_.Accepted()) {
            const std::optional<std::uint8_t> marker = NextMarker();
            if (!marker) {
                Refuse(NotIntactJpeg("tiedosto loppuu kesken"));
            } else if (*marker == EndOfImage) {
                if (scans_ == 0) {
                    Refuse(NotIntactJpeg("kuvassa ei ole kuvadataa"));
                }
                break;
            } else {
                Segment(*marker);
            }
        }
        if (!outline_.Accepted()) {
            outline_.Size = {};
            outline_.Description.clear();
        }
        return std::move(outline_);
    }

private:
    // Returning 0 past the end lets Word and the scan loop read near the end unchecked; 0 is never
    // taken for a marker prefix.
    [[nodiscard]] std::uint8_t Byte(std::size_t at) const {
        return at < content_.size() ? static_cast<std::uint8_t>(content_[at]) : 0;
    }

    [[nodiscard]] std::size_t Word(std::size_t at) const {
        return (std::size_t{Byte(at)} << 8U) | std::size_t{Byte(at + 1)};
    }

    void Refuse(std::string reason) { outline_.Error = std::move(reason); }

    // The marker at the position, past any fill bytes before it.
    std::optional<std::uint8_t> NextMarker() {
        // A marker must begin exactly here. Any other byte means the structure broke off, which
        // Walk reports as a file that ends too soon.
        if (position_ >= content_.size() || Byte(position_) != MarkerPrefix) {
            return std::nullopt;
        }
        // A run of 0xFF fill bytes collapses: FF FF D9 yields D9.
        while (position_ < content_.size() && Byte(position_) == MarkerPrefix) {
            ++position_;
        }
        if (position_ >= content_.size()) {
            return std::nullopt;
        }
        return Byte(position_++);
    }

    void Segment(std::uint8_t marker) {
        // Markers without a segment; libjpeg passes over a stray restart too.
        if (marker == Temporary || IsRestart(marker)) {
            return;
        }
        if (marker == Stuffing || marker == StartOfImage) {
            Refuse(NotIntactJpeg("virheellinen merkki tiedoston rakenteessa"));
            return;
        }
        // The length counts its own two bytes: 2 means an empty payload, and anything below 2
        // cannot be whole.
        const std::size_t length = Word(position_);
        if (length < 2 || position_ + length > content_.size()) {
            Refuse(NotIntactJpeg("tiedosto loppuu kesken"));
            return;
        }
        const std::span<const std::byte> payload = content_.subspan(position_ + 2, length - 2);
        position_ += length;
        // Tables, application segments and the like are stepped over unread.
        if (IsFrame(marker)) {
            Frame(marker, payload);
        } else if (marker == Comment) {
            KeepFirstComment(payload);
        } else if (marker == StartOfScan) {
            Scan();
        }
    }

    void Frame(std::uint8_t marker, std::span<const std::byte> payload) {
        // IsFrame has already left out C4, C8 and CC, so every marker from C9 up is an arithmetic
        // frame and is reported as the unsupported coding.
        if (marker >= FirstArithmeticFrame) {
            Refuse(std::string(UnsupportedCoding));
            return;
        }
        // Only C0, C1 and C2 pass. Later frame kinds and a second frame are refused.
        if (marker > ProgressiveFrame || seenFrame_) {
            Refuse(NotIntactJpeg("kuvan pakkaustapaa ei tueta"));
            return;
        }
        seenFrame_ = true;
        constexpr std::size_t FrameHeader = 6;
        constexpr std::size_t BytesPerComponent = 3;
        // position_ has already moved past the segment, so the payload begins here. Fields are
        // read through Byte, and the whole check below discards any read beyond a short payload.
        const std::size_t at = position_ - payload.size();
        constexpr std::uint8_t BitsPerSample = 8;
        const std::uint8_t precision = Byte(at);
        const std::size_t height = Word(at + 1);
        const std::size_t width = Word(at + 3);
        const std::size_t components = Byte(at + 5);
        // For example, three components need 6 + 3·3 = 15 payload bytes.
        const bool whole = payload.size() == FrameHeader + BytesPerComponent * components;
        // Four components in an otherwise whole header are reported as unsupported colours rather
        // than damage.
        if (whole && components == 4) {
            Refuse(std::string(UnsupportedColours));
        } else if (!whole || width == 0 || height == 0 || (components != 1 && components != 3)) {
            Refuse(NotIntactJpeg("kuvan otsake on viallinen"));
        } else if (precision != BitsPerSample) {
            Refuse(NotIntactJpeg("kuvan tarkkuus " + std::to_string(precision) + " bittiä ei ole tuettu"));
        } else if (width > MaxPictureSide || height > MaxPictureSide) {
            Refuse(TooLargePicture(std::to_string(width) + "x" + std::to_string(height), MaxPictureSide));
        } else {
            outline_.Size = {static_cast<int>(width), static_cast<int>(height)};
        }
    }

    void KeepFirstComment(std::span<const std::byte> payload) {
        if (seenComment_) {
            return;
        }
        seenComment_ = true;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the comment's bytes as text
        const std::string_view raw(reinterpret_cast<const char*>(payload.data()),
                                   std::min<std::size_t>(payload.size(), MaxCommentBytes));
        outline_.Description = CleanDescription(raw, MaxDescriptionLength);
    }

    // Steps over a scan's coded data, to the marker after it.
    void Scan() {
        if (!seenFrame_) {
            Refuse(NotIntactJpeg("kuvadata ennen kuvan otsaketta"));
            return;
        }
        // Scans are counted from 1, so the scan numbered MaxScans + 1 is the first one refused.
        if (++scans_ > MaxScans) {
            Refuse(TooManyScans(MaxScans));
            return;
        }
        while (position_ + 1 < content_.size()) {
            const std::uint8_t next = Byte(position_ + 1);
            // Inside coded data, FF 00 is a stuffed byte, FF D0..D7 a restart and FF FF fill. Any
            // other FF pair starts the next marker, and the loop leaves position_ on its FF for
            // NextMarker. Over 12 FF 00 34 FF D9, it stops at the FF before D9.
            if (Byte(position_) == MarkerPrefix && next != Stuffing && !IsRestart(next) &&
                next != MarkerPrefix) {
                return;
            }
            ++position_;
        }
        // No marker followed the data, so the next NextMarker finds the end and the file is
        // refused as truncated.
        position_ = content_.size();
    }

    std::span<const std::byte> content_;
    std::size_t position_ = 0;
    JpegOutline outline_;
    // Guards both against a second frame and against a scan before any frame.
    bool seenFrame_ = false;
    bool seenComment_ = false;
    int scans_ = 0;
};

}  // namespace

// A fresh Walker per call, since its position and flags serve only one walk.
JpegOutline OutlineJpeg(std::span<const std::byte> content) { return Walker(content).Walk(); }

}  // namespace tassula
