#pragma once

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "Answer.h"
#include "GameView.h"
#include "QuizGame.h"
#include "Score.h"

namespace tassula::testing {

enum class Op {
    SetButtonCaption,
    SetButtonEnabled,
    ShowPicture,
    AskYesNo,
    ShowNotice,
    PauseSeconds,
    EndProgram
};

// One call on the view. Text arguments are views of the game's constants,
// which live for the whole program.
struct Call {
    Op Operation;
    std::string_view Text;   // caption, file name, prompt or notice
    std::string_view Title;  // of a box
    int Number = 0;          // enabled flag or seconds

    friend bool operator==(const Call&, const Call&) = default;
};

void PrintTo(const Call& call, std::ostream* out);

inline Call Caption(std::string_view text) { return {Op::SetButtonCaption, text, {}, 0}; }
inline Call Enabled(bool enabled) { return {Op::SetButtonEnabled, {}, {}, enabled ? 1 : 0}; }
inline Call Picture(std::string_view name) { return {Op::ShowPicture, name, {}, 0}; }
inline Call Ask(std::string_view prompt) { return {Op::AskYesNo, prompt, "Tassula", 0}; }
inline Call Notice(std::string_view text) { return {Op::ShowNotice, text, "Tassula", 0}; }
inline Call Pause(int seconds) { return {Op::PauseSeconds, {}, {}, seconds}; }
inline Call End() { return {Op::EndProgram, {}, {}, 0}; }

// Thrown by the fake EndProgram, so that Run comes back to the test.
struct GameEnded {};

// What a view saw of one game.
struct GameRecord {
    std::vector<Call> Calls;
    std::vector<LevelScore> ScoresAtQuestions;  // the game's score at each AskYesNo
};

// A view that answers from a script and records every call, and the game's
// score at each question.
class RecordingView final : public GameView {
public:
    explicit RecordingView(std::vector<Answer> script) : script_(std::move(script)) {
        record_.Calls.reserve(128);
        record_.ScoresAtQuestions.reserve(script_.size());
    }

    void Observe(const QuizGame& game) { game_ = &game; }

    void SetButtonCaption(std::string_view caption) override { record_.Calls.push_back(Caption(caption)); }
    void SetButtonEnabled(bool enabled) override { record_.Calls.push_back(Enabled(enabled)); }
    void ShowPicture(std::string_view fileName) override { record_.Calls.push_back(Picture(fileName)); }
    Answer AskYesNo(std::string_view title, std::string_view prompt) override {
        record_.Calls.push_back({Op::AskYesNo, prompt, title, 0});
        if (game_ != nullptr) {
            record_.ScoresAtQuestions.push_back(game_->Score());
        }
        if (nextAnswer_ == script_.size()) {
            throw std::logic_error("the game asked more questions than scripted");
        }
        return script_[nextAnswer_++];
    }
    void ShowNotice(std::string_view title, std::string_view text) override {
        record_.Calls.push_back({Op::ShowNotice, text, title, 0});
    }
    void PauseSeconds(int seconds) override { record_.Calls.push_back(Pause(seconds)); }
    [[noreturn]] void EndProgram() override {
        record_.Calls.push_back(End());
        throw GameEnded{};
    }

    [[nodiscard]] GameRecord TakeRecord() && { return std::move(record_); }

private:
    std::vector<Answer> script_;
    std::size_t nextAnswer_ = 0;
    const QuizGame* game_ = nullptr;
    GameRecord record_;
};

// Plays a whole game against a recording view; fails the test if Run comes
// back in any way other than through EndProgram.
GameRecord PlayGame(std::vector<Answer> script);

}  // namespace tassula::testing
