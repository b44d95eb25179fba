#pragma once

#include <string>
#include <string_view>

namespace tassula {

// Why a picture was refused, in Finnish, as the player's report says it.
// Each decoder of the program gives the same reason for the same fault.

inline std::string NotIntactJpeg(std::string_view detail) {
    return "sisältö ei ole ehjä JPEG-kuva (" + std::string(detail) + ")";
}

inline std::string TooLargePicture(std::string_view size, int maxSide) {
    return "kuva on liian suuri (" + std::string(size) + " pikseliä, enintään " + std::to_string(maxSide) +
           " kummallakin sivulla)";
}

inline std::string TooManyScans(int maxScans) {
    return "kuvassa on liian monta pyyhkäisyä (yli " + std::to_string(maxScans) +
           "), ja sen purkaminen jumittaisi pelin";
}

inline constexpr std::string_view UnsupportedColours = "kuvan värimallia (CMYK) ei tueta";
inline constexpr std::string_view UnsupportedCoding = "kuvan koodaustapaa (aritmeettinen koodaus) ei tueta";

}  // namespace tassula
