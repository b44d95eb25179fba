#include "QuizGame.h"

#include <array>
#include <cstddef>
#include <exception>
#include <string_view>

#include "FixedTexts.h"
#include "QuestionBank.h"

namespace tassula {
namespace {

constexpr std::string_view InterludePicture = "0.jpg";
constexpr std::array<std::string_view, LevelCount> LevelPictures{"1.jpg", "2.jpg", "3.jpg", "4.jpg"};

}  // namespace

void QuizGame::Run() {
    view_.SetButtonCaption(WatchCaption);
    view_.SetButtonEnabled(false);
    for (int level = 1; level <= LevelCount; ++level) {
        if (level > 1) {
            view_.SetButtonCaption(WatchCaption);
        }
        PlayLevel(level);
        PlayInterlude(level);
    }
    view_.EndProgram();
    // A view whose EndProgram comes back has broken its promise; going on
    // with a finished game would be worse than stopping here.
    std::terminate();
}

void QuizGame::PlayLevel(int level) {
    levelScore_ = 0;
    for (int number = 1; number <= QuestionsPerLevel; ++number) {
        AskQuestion(level, number);
    }
}

void QuizGame::AskQuestion(int level, int number) {
    const Question& question = QuestionAt(level, number);
    const LastOutcome judgement = Judge(question, view_.AskYesNo(GameTitle, question.Text));
    levelScore_ = ApplyOutcome(levelScore_, judgement);
    view_.ShowNotice(GameTitle, judgement == LastOutcome::Right ? RightNotice : WrongNotice);
    lastOutcome_ = judgement;
    const ScorePick pick = PickScorePicture(levelScore_, *lastOutcome_);
    levelScore_ = pick.Score;
    // A level has five questions and starts at 0, so a picture always comes.
    if (pick.Picture) {
        view_.ShowPicture(*pick.Picture);
    }
}

void QuizGame::PlayInterlude(int level) {
    view_.ShowPicture(InterludePicture);
    view_.SetButtonCaption(WaitCaption);
    view_.PauseSeconds(PauseLength);
    view_.ShowPicture(LevelPictures[static_cast<std::size_t>(level - 1)]);
    view_.PauseSeconds(PauseLength);
}

}  // namespace tassula
