#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "Answer.h"

namespace tassula {

// The platform's message box with Yes and No, no icon, Yes the default,
// owned by the window. Only Yes and No leave it: Escape, the close button,
// Alt+F4 and a close request do nothing, as on Windows, also where a box
// would otherwise take them as a third answer (Wine). A screen reader says
// the news (what changed on screen since the last box, if anything) before
// the prompt.
Answer AskYesNo(HWND owner, std::string_view title, std::string_view prompt, const std::wstring& news);

// The message box with OK and no icon; OK, Enter, Escape and the close
// button all close it. The news as with a question.
void ShowNotice(HWND owner, std::string_view title, std::string_view text, const std::wstring& news);

// The error report that ends the program: the box with the error icon, also
// written to the standard error stream where there is one.
void ShowError(HWND owner, std::string_view title, std::string_view text);

}  // namespace tassula
