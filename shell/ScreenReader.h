#pragma once

namespace tassula {

// Whether the desktop says that a screen reader runs: the accessibility
// bus's ScreenReaderEnabled, which desktops set as they start one. False
// where there is no such bus.
[[nodiscard]] bool ScreenReaderRunning();

}  // namespace tassula
