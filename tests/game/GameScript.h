#pragma once

#include <string_view>
#include <vector>

#include "Answer.h"

namespace tassula::testing {

inline constexpr int GameQuestions = 20;

// Answers written as letters, 'Y' for Yes and 'N' for No, one per question in
// the order asked; questions past the letters are answered Yes.
inline std::vector<Answer> Script(std::string_view letters) {
    std::vector<Answer> answers(GameQuestions, Answer::Yes);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        answers.at(i) = letters[i] == 'N' ? Answer::No : Answer::Yes;
    }
    return answers;
}

}  // namespace tassula::testing
