#pragma once

#include <string>
#include <string_view>

#include "GameView.h"
#include "OneGame.h"
#include "ProgramEnd.h"

namespace tassula {

// The game's view in a web page: the page's button and picture area, and its
// boxes as modal dialogs (page/view.js). The game runs as the page's
// callbacks do, one step at a time: each call that waits for the player, a
// timer or the network lets the page run meanwhile, and the game goes on
// where it was once the wait is over.
class Form1 final : public GameView {
public:
    explicit Form1(ProgramEnd& end) noexcept : end_(end) {}

    // Shows the window as it is before the game, its button live.
    void ShowStartWindow();

    // Starts the run's one game, at the first press of the button.
    void StartGame();

    void SetButtonCaption(std::string_view caption) override;
    void SetButtonEnabled(bool enabled) override;
    void ShowPicture(std::string_view fileName) override;
    Answer AskYesNo(std::string_view title, std::string_view prompt) override;
    void ShowNotice(std::string_view title, std::string_view text) override;
    void PauseSeconds(int seconds) override;
    [[noreturn]] void EndProgram() override;

private:
    // Reports why the picture cannot be shown, and ends the game.
    [[noreturn]] void FailPicture(std::string_view fileName, std::string_view reason);

    ProgramEnd& end_;
    OneGame game_{*this};
};

}  // namespace tassula
