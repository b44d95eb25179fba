#pragma once

#include "Answer.h"
#include "LastOutcome.h"
#include "Question.h"

namespace tassula {

inline constexpr int LevelCount = 4;
inline constexpr int QuestionsPerLevel = 5;

// The question at a place of the bank, level 1..LevelCount and number
// 1..QuestionsPerLevel; throws std::out_of_range outside those bounds.
const Question& QuestionAt(int level, int number);

constexpr LastOutcome Judge(const Question& question, Answer answer) noexcept {
    const bool saidYes = answer == Answer::Yes;
    return saidYes == question.IsTrue ? LastOutcome::Right : LastOutcome::Wrong;
}

}  // namespace tassula
