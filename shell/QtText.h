#pragma once

#include <QString>
#include <string_view>

namespace tassula {

// The game's texts are UTF-8; Qt's are UTF-16.
inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tassula
