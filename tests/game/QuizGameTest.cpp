/*
 * Checks the order of calls the quiz makes on its view, using PlayGame to run whole games from
 * answer scripts and comparing slices of the recorded calls with expected sequences. The
 * LevelSequence cases each play one level with a chosen script, padding earlier levels with Yes.
 * For each question they expect an ask, a notice and a score picture, then the interlude between
 * levels and either the next level's first question or the end. Other tests cover construction,
 * the opening calls, the score reset between levels and the game's last calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "GameScript.h"
#include "RecordingView.h"
#include "StatementTable.h"

namespace tassula::testing {
namespace {

using ::testing::ElementsAreArray;

// Must match the game's fixed texts, which QuestionBankTest checks byte for byte.
constexpr std::string_view Watch = "Katso kuvaa, tapahtuuko jotain?";
constexpr std::string_view Wait = "Hetkinen\u2026";
constexpr std::string_view Right = "Oikein!";
constexpr std::string_view Wrong = "V\u00e4\u00e4rin!";

// Copies count calls starting at index from, with no bounds check, so the range must lie inside
// calls.
std::vector<Call> Slice(const std::vector<Call>& calls, std::size_t from, std::size_t count) {
    const auto begin = calls.begin() + static_cast<std::ptrdiff_t>(from);
    return {begin, begin + static_cast<std::ptrdiff_t>(count)};
}

// Finds the first ask of the given statement; if there is none, records a failure and returns
// calls.size(), which the ASSERT_LE in LevelSequence then also rejects.
std::size_t IndexOfQuestion(const std::vector<Call>& calls, int level, int number) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] == Ask(StatementText(level, number))) {
            return i;
        }
    }
    ADD_FAILURE() << "statement " << level << "." << number << " was never asked";
    return calls.size();
}

TEST(QuizGame, CreationMakesNoCall) {
    RecordingView view(Script(""));
    // cppcheck-suppress unreadVariable ; creating it is the whole point
    const QuizGame game(view);
    // TakeRecord needs an rvalue, hence the move; the view is not used afterwards.
    EXPECT_TRUE(std::move(view).TakeRecord().Calls.empty());
}

TEST(QuizGame, OpensWithCaptionThenDisablesThenAsksFirstStatement) {
    const GameRecord game = PlayGame(Script(""));
    EXPECT_THAT(Slice(game.Calls, 0, 3),
                ElementsAreArray({Caption(Watch), Enabled(false), Ask(StatementText(1, 1))}));
}

// One level played by a script, and what the view must see of it.
struct LevelCase {
    std::string Name;
    int Level;
    // Answers for this level's five questions only; earlier levels are padded.
    std::string_view LevelAnswers;
    std::array<std::string_view, 5> Notices;
    // The score picture shown after each of the five notices.
    std::array<std::string_view, 5> Pictures;
    // The game's score when each question is asked, before that answer counts.
    std::array<LevelScore, 5> ScoresAtQuestions;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.Name; }

class LevelSequence : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelSequence, AsksJudgesShowsThenPlaysTheInterlude) {
    const LevelCase& level = GetParam();
    // All-Yes answers for the levels before this one, five per level, so level 3 gets ten Y.
    const std::string padding(static_cast<std::size_t>((level.Level - 1) * 5), 'Y');
    const GameRecord game = PlayGame(Script(padding + std::string(level.LevelAnswers)));

    std::vector<Call> expected;
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        expected.push_back(Ask(StatementText(level.Level, i + 1)));
        expected.push_back(Notice(level.Notices.at(at)));
        expected.push_back(Picture(level.Pictures.at(at)));
    }
    constexpr std::array<std::string_view, 4> LevelPictures{"1.jpg", "2.jpg", "3.jpg", "4.jpg"};
    // Between levels: 0.jpg, the wait caption and a five-second pause, then the level's own
    // picture and another pause.
    const std::vector<Call> interlude{Picture("0.jpg"), Caption(Wait), Pause(5),
                                      Picture(LevelPictures.at(static_cast<std::size_t>(level.Level - 1))),
                                      Pause(5)};
    expected.insert(expected.end(), interlude.begin(), interlude.end());
    // After levels 1 to 3 the watch caption returns and the next level begins; level 4 ends the
    // program instead.
    if (level.Level < 4) {
        expected.push_back(Caption(Watch));
        expected.push_back(Ask(StatementText(level.Level + 1, 1)));
    } else {
        expected.push_back(End());
    }

    const std::size_t first = IndexOfQuestion(game.Calls, level.Level, 1);
    // Stops the test if the slice would run past the record, which also happens when the first
    // question was never found.
    ASSERT_LE(first + expected.size(), game.Calls.size());
    EXPECT_THAT(Slice(game.Calls, first, expected.size()), ElementsAreArray(expected));
    // Scores are recorded one per question in order, so this level's five start at (Level - 1) *
    // 5.
    const auto levelStart = std::next(game.ScoresAtQuestions.begin(), std::ptrdiff_t{level.Level - 1} * 5);
    EXPECT_THAT(std::vector<LevelScore>(levelStart, levelStart + 5),
                ElementsAreArray(level.ScoresAtQuestions));
}

// Level 1's keys are true, true, false, false, true, so in Level1AllYes the score goes 1, 2, 1, 0,
// 1 and the pictures follow it: 5õv, 4õv, 5vv, 6vv, 5õv. Level2AllWrong shows the floor: a wrong
// answer at 0 keeps 0.
INSTANTIATE_TEST_SUITE_P(QuizGame, LevelSequence,
                         ::testing::Values(LevelCase{"Level1AllRight",
                                                     1,
                                                     "YYNNY",
                                                     {Right, Right, Right, Right, Right},
                                                     {"5õv.jpg", "4õv.jpg", "3õv.jpg", "2õv.jpg", "1õv.jpg"},
                                                     {0, 1, 2, 3, 4}},
                                           LevelCase{"Level1AllYes",
                                                     1,
                                                     "YYYYY",
                                                     {Right, Right, Wrong, Wrong, Right},
                                                     {"5õv.jpg", "4õv.jpg", "5vv.jpg", "6vv.jpg", "5õv.jpg"},
                                                     {0, 1, 2, 1, 0}},
                                           LevelCase{"Level2AllWrong",
                                                     2,
                                                     "NNNNN",
                                                     {Wrong, Wrong, Wrong, Wrong, Wrong},
                                                     {"6vv.jpg", "6vv.jpg", "6vv.jpg", "6vv.jpg", "6vv.jpg"},
                                                     {0, 0, 0, 0, 0}},
                                           LevelCase{"Level2AlternatingFromYes",
                                                     2,
                                                     "YNYNY",
                                                     {Right, Wrong, Right, Wrong, Right},
                                                     {"5õv.jpg", "6vv.jpg", "5õv.jpg", "6vv.jpg", "5õv.jpg"},
                                                     {0, 1, 0, 1, 0}},
                                           LevelCase{"Level2AlternatingFromNo",
                                                     2,
                                                     "NYNYN",
                                                     {Wrong, Right, Wrong, Right, Wrong},
                                                     {"6vv.jpg", "5õv.jpg", "6vv.jpg", "5õv.jpg", "6vv.jpg"},
                                                     {0, 0, 1, 0, 1}},
                                           LevelCase{"Level3FourRightThenWrong",
                                                     3,
                                                     "YYNYN",
                                                     {Right, Right, Right, Right, Wrong},
                                                     {"5õv.jpg", "4õv.jpg", "3õv.jpg", "2õv.jpg", "3vv.jpg"},
                                                     {0, 1, 2, 3, 4}},
                                           LevelCase{"Level4AllRightEndsTheProgram",
                                                     4,
                                                     "YYYYY",
                                                     {Right, Right, Right, Right, Right},
                                                     {"5õv.jpg", "4õv.jpg", "3õv.jpg", "2õv.jpg", "1õv.jpg"},
                                                     {0, 1, 2, 3, 4}}),
                         [](const ::testing::TestParamInfo<LevelCase>& param) { return param.param.Name; });

TEST(QuizGame, ScoreStartsAtZeroInEveryLevel) {
    // A perfect level 1 ends at 5; a wrong first answer in level 2 must fall
    // from 0, not from 5.
    const GameRecord game =
        PlayGame(Script("YYNNY"
                        "N"));
    // Statement 2.1 is true, so N is wrong and the score stays 0, giving 6vv.jpg; carried over
    // from 5 it would drop to 4 and give 2vv.jpg.
    const std::size_t first = IndexOfQuestion(game.Calls, 2, 1);
    EXPECT_THAT(Slice(game.Calls, first, 3),
                ElementsAreArray({Ask(StatementText(2, 1)), Notice(Wrong), Picture("6vv.jpg")}));
}

TEST(QuizGame, EndsWithSevenCallsAfterTheLastNotice) {
    // Every answer here is right except the last: level 4's statements are true, so N at 4.5 drops
    // the score from 4 to 3.
    const GameRecord game =
        PlayGame(Script("YYNNY"
                        "YYYYY"
                        "YYNYY"
                        "YYYYN"));
    ASSERT_GE(game.Calls.size(), 8U);
    // The last notice, then the seven calls that follow it: the score picture, the five interlude
    // calls and End.
    EXPECT_THAT(Slice(game.Calls, game.Calls.size() - 8, 8),
                ElementsAreArray({Notice(Wrong), Picture("3vv.jpg"), Picture("0.jpg"), Caption(Wait),
                                  Pause(5), Picture("4.jpg"), Pause(5), End()}));
}

}  // namespace
}  // namespace tassula::testing
