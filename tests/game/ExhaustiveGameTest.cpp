/*
 * Plays the quiz once for every one of the 2^20 ways to answer its twenty questions and checks
 * each recorded game against rules that hold whatever the answers. ScriptOf turns a counter's bits
 * into a script, PlayGame runs the game against a recording view, and FirstViolation walks the
 * recorded calls in order. It keeps its own model of the score to predict each notice and score
 * picture. The test stops adding failures after five.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameScript.h"
#include "RecordingView.h"
#include "StatementTable.h"

namespace tassula::testing {
namespace {

// Indexed by the score after an answer: a right answer that lifts the score from 0 to 1 shows
// entry 1, and a wrong one at 0 shows entry 0.
constexpr std::array<std::string_view, 6> RightPictureByScore{"6õv.jpg", "5õv.jpg", "4õv.jpg",
                                                              "3õv.jpg", "2õv.jpg", "1õv.jpg"};
constexpr std::array<std::string_view, 6> WrongPictureByScore{"6vv.jpg", "5vv.jpg", "4vv.jpg",
                                                              "3vv.jpg", "2vv.jpg", "1vv.jpg"};

// What must hold of one recorded game whatever the answers; gives the first
// violation found, or nothing. The notices and score pictures are checked
// against a model of their own: a level's counter that a right answer raises
// and a wrong one lowers, never below zero.
std::string FirstViolation(const std::vector<Answer>& script, const GameRecord& game) {
    // One counter per Op value, which run from 0 to 6.
    std::array<int, 7> counts{};
    std::size_t asked = 0;
    int modelScore = 0;
    bool lastRight = false;
    bool scorePictureDue = false;
    for (std::size_t i = 0; i < game.Calls.size(); ++i) {
        const Call& call = game.Calls[i];
        ++counts.at(static_cast<std::size_t>(call.Operation));
        if (call.Operation == Op::AskYesNo) {
            if (asked >= StatementTable.size() || call.Text != StatementTable.at(asked).Text) {
                return "statement asked out of order at question " + std::to_string(asked + 1);
            }
            const int numberInLevel = static_cast<int>(asked % 5) + 1;
            const LevelScore score = game.ScoresAtQuestions.at(asked);
            // The game's score when a question is asked can be at most the number of questions
            // already answered in its level, so the third question of a level allows 0 to 2.
            if (score < 0 || score > numberInLevel - 1) {
                return "score " + std::to_string(score) + " at question " + std::to_string(asked + 1);
            }
            // The model starts each level from zero, at questions 1, 6, 11 and 16.
            if (numberInLevel == 1) {
                modelScore = 0;
            }
            lastRight = (script.at(asked) == Answer::Yes) == StatementTable.at(asked).Key;
            // From 2, a wrong answer gives 1; from 0 it stays 0.
            modelScore = lastRight ? modelScore + 1 : std::max(modelScore - 1, 0);
            ++asked;
        }
        if (call.Operation == Op::ShowNotice) {
            if (call.Text != (lastRight ? "Oikein!" : "V\u00e4\u00e4rin!")) {
                return "wrong notice at question " + std::to_string(asked);
            }
            scorePictureDue = true;
        } else if (scorePictureDue) {
            const auto& series = lastRight ? RightPictureByScore : WrongPictureByScore;
            if (call != Picture(series.at(static_cast<std::size_t>(modelScore)))) {
                return "wrong score picture at question " + std::to_string(asked);
            }
            scorePictureDue = false;
        }
        // With five questions a level these cannot follow from the model: a right answer leaves
        // the score at least 1, and a wrong one leaves it at most 3.
        if (call.Operation == Op::ShowPicture &&
            (call.Text == "6õv.jpg" || call.Text == "2vv.jpg" || call.Text == "1vv.jpg")) {
            return "showed " + std::string(call.Text);
        }
        if (call.Operation == Op::EndProgram && i + 1 != game.Calls.size()) {
            return "EndProgram was not the last call";
        }
    }
    // Four levels each give a watch caption and a wait caption and two pauses; the 28 pictures are
    // 20 score pictures plus two per interlude.
    const std::map<Op, int> expectedCounts{
        {Op::SetButtonCaption, 8}, {Op::SetButtonEnabled, 1}, {Op::AskYesNo, 20}, {Op::ShowNotice, 20},
        {Op::ShowPicture, 28},     {Op::PauseSeconds, 8},     {Op::EndProgram, 1}};
    for (const auto& [operation, expected] : expectedCounts) {
        const int seen = counts.at(static_cast<std::size_t>(operation));
        if (seen != expected) {
            return "operation " + std::to_string(static_cast<int>(operation)) + " called " +
                   std::to_string(seen) + " times";
        }
    }
    return {};
}

// Bit i answers question i + 1, a set bit meaning Yes, so 0x5 answers Yes, No, Yes and then No to
// the rest.
std::vector<Answer> ScriptOf(std::uint32_t bits) {
    std::vector<Answer> answers(GameQuestions);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        answers[i] = (bits >> i & 1U) != 0 ? Answer::Yes : Answer::No;
    }
    return answers;
}

TEST(QuizGameExhaustive, EveryAnswerScriptKeepsTheRulesOfAGame) {
    constexpr std::uint32_t Scripts = 1U << GameQuestions;
    int failures = 0;
    // Stops after five failing scripts, so a broken game reports a few failures rather than one
    // for each of the 1,048,576 scripts.
    for (std::uint32_t bits = 0; bits < Scripts && failures < 5; ++bits) {
        const std::vector<Answer> script = ScriptOf(bits);
        const std::string violation = FirstViolation(script, PlayGame(script));
        if (!violation.empty()) {
            ADD_FAILURE() << "answers 0x" << std::hex << bits << ": " << violation;
            ++failures;
        }
    }
}

}  // namespace
}  // namespace tassula::testing
