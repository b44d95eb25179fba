#pragma once

#include <string_view>

#include "Answer.h"

namespace tassula {

// The game's only way to reach the user interface. Every text is UTF-8 and
// refers to a constant of the game, so a view may keep the view it is given.
// No operation reports a failure: a view that cannot do what is asked ends
// the program itself.
class GameView {
public:
    virtual ~GameView() = default;

    virtual void SetButtonCaption(std::string_view caption) = 0;
    virtual void SetButtonEnabled(bool enabled) = 0;
    // Returns only once the picture read from the file has replaced the
    // shown one.
    virtual void ShowPicture(std::string_view fileName) = 0;
    // Modal; returns only Yes or No.
    virtual Answer AskYesNo(std::string_view title, std::string_view prompt) = 0;
    // Modal; returns once the notice has been closed, however.
    virtual void ShowNotice(std::string_view title, std::string_view text) = 0;
    // Returns no sooner than the given seconds after the call.
    virtual void PauseSeconds(int seconds) = 0;
    // Ends the whole process; nothing of the game runs afterwards.
    [[noreturn]] virtual void EndProgram() = 0;

protected:
    GameView() = default;
    GameView(const GameView&) = default;
    GameView(GameView&&) = default;
    GameView& operator=(const GameView&) = default;
    GameView& operator=(GameView&&) = default;
};

}  // namespace tassula
