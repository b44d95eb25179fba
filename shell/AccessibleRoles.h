#pragma once

namespace tassula {

// Tells assistive technology what the program's own widgets are: the main
// window a window (a plain QWidget would be an anonymous filler) and the
// picture area an image, whose name is the picture's description. Call it
// before the first window is shown; calling it again does nothing.
void InstallAccessibleRoles();

}  // namespace tassula
