#pragma once

#include <optional>

#include "GameView.h"
#include "LastOutcome.h"
#include "Score.h"

namespace tassula {

// The one game of the program's run: four levels of five statements, an
// interlude after each level, then the end of the program.
class QuizGame {
public:
    explicit QuizGame(GameView& view) noexcept : view_(view) {}

    // Plays the whole game through the view and ends with EndProgram.
    [[noreturn]] void Run();

    // The score of the level being played, for observers of a running game.
    [[nodiscard]] LevelScore Score() const noexcept { return levelScore_; }

private:
    void PlayLevel(int level);
    void AskQuestion(int level, int number);
    void PlayInterlude(int level);

    GameView& view_;
    LevelScore levelScore_ = 0;
    std::optional<LastOutcome> lastOutcome_;
};

}  // namespace tassula
