#include "PictureFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "JpegDecoder.h"

namespace tassula {
namespace {

std::filesystem::path PathOf(std::string_view utf8Name) {
    return {std::u8string(utf8Name.begin(), utf8Name.end())};
}

std::string Unreadable(const std::error_code& error) {
    return "tiedostoa ei voi lukea (" + error.message() + ")";
}

}  // namespace

DecodedPicture ReadPicture(std::string_view fileName, PixelSize atLeast) {
    const std::filesystem::path path = PathOf(fileName);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return Refused("tiedostoa ei löydy");
    }
    if (error) {
        return Refused(Unreadable(error));
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return Refused("se ei ole tavallinen tiedosto vaan esimerkiksi kansio, laite tai putki");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return Refused(Unreadable(error));
    }
    if (size > MaxFileBytes) {
        return Refused("tiedosto on liian suuri (" + std::to_string(size) + " tavua)");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Refused(Unreadable(std::error_code(errno, std::generic_category())));
    }
    // One byte more than the bound tells a file that grew since.
    std::vector<std::byte> content(static_cast<std::size_t>(size) + 1);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as a stream reads them
    file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    if (file.bad()) {
        return Refused(Unreadable(std::error_code(errno, std::generic_category())));
    }
    content.resize(static_cast<std::size_t>(file.gcount()));
    if (content.size() > MaxFileBytes) {
        return Refused("tiedosto on liian suuri");
    }
    return DecodeJpeg(content, atLeast);
}

}  // namespace tassula
