#pragma once

namespace tassula {

// Waits at least the given seconds by the monotonic clock while the
// application goes on serving its events. The thread sleeps between events
// instead of polling, and at least one round of events is always served.
void PauseSeconds(int seconds);

}  // namespace tassula
