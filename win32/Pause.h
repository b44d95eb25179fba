#pragma once

namespace tassula {

// Returns no sooner than the given seconds after the call, dispatching the
// thread's messages all the while, so the window repaints, moves and can be
// closed. Between messages it sleeps until the next one or the end.
void PauseSeconds(int seconds);

}  // namespace tassula
