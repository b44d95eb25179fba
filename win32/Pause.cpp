/*
 * Waits a number of seconds by a steady clock while dispatching the thread's messages, so the
 * window keeps painting and answering during the game's pauses.
 */
#include "Pause.h"

#include <windows.h>

#include <chrono>

namespace tassula {

void PauseSeconds(int seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        // Rounded up, so that a wake-up never comes before the end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
        // Sleeps until a message arrives or the time left runs out; zero or negative seconds skip
        // the loop entirely.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace tassula
