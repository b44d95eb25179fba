#pragma once

#include <optional>

#include "GameView.h"
#include "QuizGame.h"

namespace tassula {

// The run's one game, as every front end starts it: the first start plays
// it to the program's end; a start while it runs (a press that a pause lets
// through) or after it starts nothing.
class OneGame {
public:
    explicit OneGame(GameView& view) noexcept : view_(view) {}

    void Start() {
        if (game_) {
            return;
        }
        game_.emplace(view_);
        game_->Run();
    }

    // Once it has begun, closing the window ends the program: the window
    // takes input only in the game's pauses, and a player who closes it
    // then wants the program gone, not the game going on without a window.
    [[nodiscard]] bool ClosingEndsProgram() const noexcept { return game_.has_value(); }

private:
    GameView& view_;
    std::optional<QuizGame> game_;
};

}  // namespace tassula
