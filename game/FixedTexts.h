/*
 * Holds the game's fixed texts as UTF-8 string_view constants. WaitCaption's ellipsis is written
 * as a Unicode escape.
 */
#pragma once

#include <string_view>

namespace tassula {

inline constexpr std::string_view GameTitle = "Tassula";
inline constexpr std::string_view WatchCaption = "Katso kuvaa, tapahtuuko jotain?";
inline constexpr std::string_view WaitCaption = "Hetkinen\u2026";
inline constexpr std::string_view RightNotice = "Oikein!";
inline constexpr std::string_view WrongNotice = "Väärin!";
inline constexpr std::string_view StartCaption = "Aloita peli.";

}  // namespace tassula
