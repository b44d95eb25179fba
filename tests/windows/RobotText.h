#pragma once

#include <windows.h>

#include <string>

// The texts of the test's Windows-side programs: their own conversions, not
// the program's, lest a fault in one hide in both.
namespace robot {

inline std::string Narrow(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                        nullptr, nullptr);
    return narrow;
}

// A text as one field of a line of tab-separated fields: its line breaks as
// \n, a tab as a blank.
inline std::string Field(const std::wstring& text) {
    std::string field;
    for (const char character : Narrow(text)) {
        if (character == '\n') {
            field += "\\n";
        } else if (character == '\t') {
            field += ' ';
        } else if (character != '\r') {
            field += character;
        }
    }
    return field;
}

}  // namespace robot
