#pragma once

#include <string>
#include <string_view>

namespace tassula {

// What only the web page says: how its game ends, and why a picture fetched
// from the page's server could not be shown, in the words of the reports.

inline constexpr std::string_view GameOverText = "Peli on päättynyt.";
// A press loads the page anew: a new run of the program, and a new game.
inline constexpr std::string_view PlayAgainCaption = "Pelaa uudestaan.";

inline std::string ServerRefused(int status) { return "palvelin vastasi " + std::to_string(status); }
inline constexpr std::string_view NoConnection = "yhteys palvelimeen ei toimi";
inline std::string NotArrivedWithin(int seconds) {
    return "tiedosto ei tullut " + std::to_string(seconds) + " sekunnissa";
}
inline constexpr std::string_view BrowserCouldNotDecode = "selain ei voinut purkaa kuvaa";

}  // namespace tassula
