#pragma once

#include <string_view>

namespace tassula {

// One statement of the quiz. Text is the whole prompt, closing question
// included, and is shown exactly as stored.
struct Question {
    std::string_view Text;
    bool IsTrue;  // Yes is the right answer.
};

}  // namespace tassula
