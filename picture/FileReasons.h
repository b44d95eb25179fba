#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tassula {

// Why a picture's file could not be had, in Finnish, as the player's report
// says it. The desktop reads the file from a folder, the web page fetches it
// from its server; both say the same for the same fault.

inline constexpr std::string_view MissingFile = "tiedostoa ei löydy";
inline constexpr std::string_view NotRegularFile =
    "se ei ole tavallinen tiedosto vaan esimerkiksi kansio, laite tai putki";

inline std::string UnreadableFile(std::string_view why) {
    return "tiedostoa ei voi lukea (" + std::string(why) + ")";
}

inline std::string TooLargeFile(std::uintmax_t bytes) {
    return "tiedosto on liian suuri (" + std::to_string(bytes) + " tavua)";
}

// A file found larger than the bound only while it was read.
inline std::string TooLargeFileOver(std::uintmax_t maxBytes) {
    return "tiedosto on liian suuri (yli " + std::to_string(maxBytes) + " tavua)";
}

}  // namespace tassula
