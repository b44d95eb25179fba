#pragma once

#include <windows.h>

#include <string>

namespace tassula {

// Answers a screen reader's request for a message box's own accessible
// object (WM_GETOBJECT) with the box's standard object, whose description is
// the given text. A screen reader says a dialog's description in place of the
// text it would otherwise collect from the dialog's labels, and shows it in
// braille as the dialog's part of the line; so what the game shows and
// changes just before the box is said with the box, not cut off by it.
// Returns 0, as a window that has no object of its own does, if the object
// cannot be made.
LRESULT ServeDescribedBox(HWND box, WPARAM flags, const std::wstring& description);

}  // namespace tassula
