#pragma once

#include <string_view>

#include "GameView.h"
#include "ProgramEnd.h"

namespace tassula {

// How the game ends in a web page, which has no process to end: the page
// shows and says that the game is over, and offers to play again; a failure
// is first reported in a box. Nothing of the game runs after it.
class PageEnd final : public ProgramEnd {
public:
    // The view that a report is shown in.
    void ReportOver(GameView& view) noexcept { view_ = &view; }

private:
    void OnFinish() override;
    void OnFail(std::string_view title, std::string_view report) override;

    GameView* view_ = nullptr;
};

}  // namespace tassula
