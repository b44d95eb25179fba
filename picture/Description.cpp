/*
 * Builds the one-line, valid UTF-8 text of a picture's description from raw bytes. Each byte is
 * either collapsed as white space or taken as a whole UTF-8 sequence, and one that starts no valid
 * sequence becomes U+FFFD. The Qt key is then stripped, the text is cut to length and any trailing
 * blank is dropped.
 */
#include "Description.h"

#include <cstdint>

namespace tassula {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of text, or 0 when it
// is not one: overlong forms, surrogates and code points beyond U+10FFFF
// are not.
std::size_t ValidSequenceLength(std::string_view text) {
    // The caller must pass non-empty text, since front() is read unchecked; CleanDescription only
    // calls with bytes left.
    const auto lead = static_cast<std::uint8_t>(text.front());
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80U) {
        return 1;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        codePoint = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        codePoint = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        codePoint = lead & 0x07U;
    } else {
        // A continuation byte (0x80..0xBF) or a byte 0xF8 and above cannot start a sequence.
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const auto next = static_cast<std::uint8_t>(text[index]);
        if ((next & 0xC0U) != 0x80U) {
            return 0;
        }
        codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    constexpr std::uint32_t SmallestOf[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 AF decodes to 0x2F, below 0x80, so the two-byte form is overlong and
    // refused.
    const bool overlong = codePoint < SmallestOf[length];
    const bool surrogate = codePoint >= 0xD800U && codePoint <= 0xDFFFU;
    return overlong || surrogate || codePoint > 0x10FFFFU ? 0 : length;
}

// Covers tab, line feed, vertical tab, form feed and carriage return (9..13).
bool IsSpace(char character) { return character == ' ' || (character >= '\t' && character <= '\r'); }

// Cuts valid UTF-8 text after its first maxCharacters characters.
void TruncateToCharacters(std::string& text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool startsCharacter = (static_cast<std::uint8_t>(text[index]) & 0xC0U) != 0x80U;
        // The post-increment compares the count before this character. With maxCharacters 2 and
        // "abc", the third lead byte meets 2 == 2, so the text is cut to "ab".
        if (startsCharacter && characters++ == maxCharacters) {
            text.resize(index);
            return;
        }
    }
}

}  // namespace

std::string CleanDescription(std::string_view raw, std::size_t maxCharacters) {
    std::string text;
    while (!raw.empty()) {
        if (IsSpace(raw.front())) {
            // A leading run adds nothing because text is still empty, and a run anywhere else
            // becomes one blank.
            if (!text.empty() && text.back() != ' ') {
                text += ' ';
            }
            raw.remove_prefix(1);
            continue;
        }
        const std::size_t length = ValidSequenceLength(raw);
        text += length == 0 ? Replacement : raw.substr(0, length);
        // A bad byte advances by one only, so each byte of a broken sequence gets its own U+FFFD
        // and resynchronises at the next.
        raw.remove_prefix(length == 0 ? 1 : length);
    }
    constexpr std::string_view QtKey = "Description: ";
    // This runs after collapsing, so "Description:" followed by a newline is stripped too. It runs
    // before truncation, so the key does not use up the character budget.
    if (text.starts_with(QtKey)) {
        text.erase(0, QtKey.size());
    }
    TruncateToCharacters(text, maxCharacters);
    // Truncation can leave a collapsed blank at the end.
    if (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace tassula
