#include <gtest/gtest.h>

#include "GameScript.h"
#include "OneGame.h"
#include "RecordingView.h"

namespace tassula::testing {
namespace {

// A player who presses the button in every pause, as the window lets them.
class PressingInPauses final : public GameView {
public:
    PressingInPauses(RecordingView& recorder, OneGame& game) : recorder_(recorder), game_(game) {}

    void SetButtonCaption(std::string_view caption) override { recorder_.SetButtonCaption(caption); }
    void SetButtonEnabled(bool enabled) override { recorder_.SetButtonEnabled(enabled); }
    void ShowPicture(std::string_view fileName) override { recorder_.ShowPicture(fileName); }
    Answer AskYesNo(std::string_view title, std::string_view prompt) override {
        return recorder_.AskYesNo(title, prompt);
    }
    void ShowNotice(std::string_view title, std::string_view text) override {
        recorder_.ShowNotice(title, text);
    }
    void PauseSeconds(int seconds) override {
        recorder_.PauseSeconds(seconds);
        game_.Start();
    }
    [[noreturn]] void EndProgram() override { recorder_.EndProgram(); }

private:
    RecordingView& recorder_;
    OneGame& game_;
};

// The game behind a view that forwards to a recorder and presses in pauses.
struct PressedGame {
    explicit PressedGame(std::vector<Answer> script) : recorder(std::move(script)) {}
    RecordingView recorder;
    OneGame game{pressing};
    PressingInPauses pressing{recorder, game};
};

TEST(OneGame, StartsOneGameHoweverOftenStarted) {
    const std::vector<Call> alone = PlayGame(Script("NYYNY")).Calls;
    PressedGame pressed(Script("NYYNY"));
    EXPECT_FALSE(pressed.game.ClosingEndsProgram());

    EXPECT_THROW(pressed.game.Start(), GameEnded);
    // A start after the end, as a last press would be.
    pressed.game.Start();

    EXPECT_TRUE(pressed.game.ClosingEndsProgram());
    EXPECT_EQ(std::move(pressed.recorder).TakeRecord().Calls, alone);
}

}  // namespace
}  // namespace tassula::testing
