/*
 * Builds the hand-altered test files: a solid libjpeg picture, the same picture with a comment
 * segment spliced in after the start marker, one whose frame header claims another size, a fixed
 * PNG, and a file write that is checked.
 */
#include "TestPictures.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace tassula::testing {
namespace {

void PutBigEndian16(FileBytes& bytes, std::size_t at, std::size_t value) {
    bytes[at] = static_cast<char>(value >> 8U & 0xFFU);
    bytes[at + 1] = static_cast<char>(value & 0xFFU);
}

}  // namespace

FileBytes SolidJpeg(Colour colour, int width, int height) {
    return EncodeJpeg(Flat(width, height, colour), {});
}

FileBytes JpegWithComment(std::string_view comment) {
    FileBytes bytes = SolidJpeg({0, 100, 0});
    FileBytes segment("\xFF\xFE\0\0", 4);
    // The length counts its own two bytes and the comment, but not the marker: a 5000-byte comment
    // gives 5002.
    PutBigEndian16(segment, 2, comment.size() + 2);
    bytes.insert(2, segment.append(comment));
    return bytes;
}

FileBytes DescribedJpeg(std::string_view description) {
    return JpegWithComment(std::string("Description: ").append(description));
}

FileBytes JpegClaimingSize(int width, int height) {
    FileBytes bytes = SolidJpeg(Grey);
    // The baseline frame header: marker, length, precision, height, width.
    const std::size_t frame = bytes.find("\xFF\xC0");
    if (frame == FileBytes::npos) {
        throw std::runtime_error("test picture has no baseline frame header");
    }
    // Past the marker come 2 length bytes and 1 precision byte, so the height sits at + 5 and the
    // width at + 7; the scan data still codes the small picture.
    PutBigEndian16(bytes, frame + 5, static_cast<std::size_t>(height));
    PutBigEndian16(bytes, frame + 7, static_cast<std::size_t>(width));
    return bytes;
}

// The byte count is given because the data holds zero bytes that would otherwise end the literal.
FileBytes PngPicture() {
    // One red pixel: the signature, then the header, data and end chunks.
    return {
        "\x89PNG\r\n\x1a\n"
        "\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde"
        "\x00\x00\x00\x0cIDAT\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef"
        "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
        69};
}

void WriteFile(const std::filesystem::path& path, const FileBytes& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("could not write " + path.string());
    }
}

}  // namespace tassula::testing
