#pragma once

class QWidget;

namespace tassula {

// Makes a top-level window of fixed size one that nothing maximises: its
// title bar offers closing (and minimising, for the main window) but no
// maximising, and a maximised state that reaches it anyway is undone at once.
// Call it before the window is shown.
//
// On X11 the window manager honours the fixed size. On Wayland a compositor
// may maximise any window (Qt 6.4's own title bar always has a maximise
// button, and weston has a key for it), and a maximised window that does not
// fill the size it was given is a protocol error that ends the program. So
// there the window may grow while maximised (the controls stay where they
// are) until the restore it asks for comes back.
void KeepFromMaximising(QWidget& window);

// A window whose own code fixes its size again (a message box does as it
// shows) calls this after that, to let it grow while maximised on Wayland.
void LetGrowWhileMaximised(QWidget& window);

}  // namespace tassula
