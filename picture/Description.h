#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tassula {

// A picture's description as a player hears it, from the raw bytes a file
// carries: valid UTF-8 (a broken sequence becomes U+FFFD), every run of
// white space one blank, none at either end, without the "Description: "
// that Qt's writer puts before it, and at most maxCharacters characters.
std::string CleanDescription(std::string_view raw, std::size_t maxCharacters);

}  // namespace tassula
