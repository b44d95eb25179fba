/*
 * Checks the question bank against StatementTable: each statement's text, key and length in code
 * points, its closing question, its spacing and dashes, and that places outside the bank throw.
 * Also checks Judge, which marks an answer right when it matches the key, and the fixed texts the
 * game shows. CodePoints and Occurrences are small local helpers that count UTF-8 characters and
 * substring matches for these checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FixedTexts.h"
#include "QuestionBank.h"
#include "StatementTable.h"

namespace tassula::testing {
namespace {

// Unicode characters in well-formed UTF-8, or -1 for malformed text.
int CodePoints(std::string_view text) {
    // Reads one character per step by its lead byte: below 0x80 is one byte, 110xxxxx starts two,
    // 1110xxxx three and 11110xxx four; anything else, such as a stray continuation byte, gives
    // -1. For example ä, bytes C3 A4, counts as one.
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        // A sequence cut off by the end of the text is malformed.
        if (length == 0 || i + length > text.size()) {
            return -1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Each byte after the lead must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0U) != 0x80U) {
                return -1;
            }
        }
        i += length;
    }
    return count;
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Searching again from at + 1 counts overlapping matches, so three blanks in a row hold two
    // double blanks.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Gives a place such as 2.5 for traces and messages.
std::string Place(const TableRow& row) {
    return std::to_string(row.Level) + "." + std::to_string(row.Number);
}

TEST(QuestionBank, HoldsTheTableStatementsWithTheirKeys) {
    ASSERT_EQ(LevelCount, 4);
    ASSERT_EQ(QuestionsPerLevel, 5);
    for (const TableRow& row : StatementTable) {
        SCOPED_TRACE(Place(row));
        const Question& question = QuestionAt(row.Level, row.Number);
        EXPECT_EQ(question.Text, row.Text);
        EXPECT_EQ(question.IsTrue, row.Key);
        EXPECT_EQ(CodePoints(question.Text), row.Characters);
    }
}

TEST(QuestionBank, EveryTextEndsWithTheClosingQuestionOnce) {
    constexpr std::string_view Closing = " Oikein vai väärin?";
    // 19 code points but 21 bytes, as each ä takes two.
    ASSERT_EQ(CodePoints(Closing), 19);
    for (const TableRow& row : StatementTable) {
        SCOPED_TRACE(Place(row));
        const std::string_view text = QuestionAt(row.Level, row.Number).Text;
        EXPECT_TRUE(text.ends_with(Closing));
        EXPECT_EQ(Occurrences(text, Closing), 1U);
        EXPECT_EQ(text.find('\n'), std::string_view::npos);
        // No non-breaking space anywhere in a statement.
        EXPECT_EQ(text.find("\u00a0"), std::string_view::npos);
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
    }
}

TEST(QuestionBank, KeepsTheDoubleBlanksAndTheDashes) {
    const std::string_view statement25 = QuestionAt(2, 5).Text;
    const std::string_view statement44 = QuestionAt(4, 4).Text;
    EXPECT_NE(statement25.find("siksi,  että"), std::string_view::npos);
    EXPECT_NE(statement44.find("lempipaikkoja,  -puita, -kiviä ja \u2013kantoja."), std::string_view::npos);
    EXPECT_NE(QuestionAt(1, 4).Text.find("8 - 160"), std::string_view::npos);
    EXPECT_NE(QuestionAt(2, 3).Text.find("1-2."), std::string_view::npos);
    EXPECT_NE(QuestionAt(3, 5).Text.find("20-25"), std::string_view::npos);
    int doubleBlanks = 0;
    int enDashes = 0;
    for (const TableRow& row : StatementTable) {
        const std::string_view text = QuestionAt(row.Level, row.Number).Text;
        doubleBlanks += static_cast<int>(Occurrences(text, "  "));
        enDashes += static_cast<int>(Occurrences(text, "\u2013"));
    }
    // With the two finds above, these totals leave no double blank or en dash anywhere else in the
    // bank.
    EXPECT_EQ(doubleBlanks, 2);
    EXPECT_EQ(enDashes, 1);
}

TEST(QuestionBank, TextsAreDistinctFromShortestToLongest) {
    std::set<std::string_view> texts;
    // 1000 is above any text's length, so the first text sets the minimum.
    int shortest = 1000;
    int longest = 0;
    for (const TableRow& row : StatementTable) {
        const std::string_view text = QuestionAt(row.Level, row.Number).Text;
        texts.insert(text);
        shortest = std::min(shortest, CodePoints(text));
        longest = std::max(longest, CodePoints(text));
    }
    EXPECT_EQ(texts.size(), 20U);
    EXPECT_EQ(shortest, CodePoints(QuestionAt(3, 3).Text));
    EXPECT_EQ(shortest, 52);
    EXPECT_EQ(longest, CodePoints(QuestionAt(4, 3).Text));
    EXPECT_EQ(longest, 193);
}

TEST(QuestionBank, SeventeenStatementsAreTrue) {
    std::vector<std::string> falseOnes;
    for (const TableRow& row : StatementTable) {
        if (!QuestionAt(row.Level, row.Number).IsTrue) {
            falseOnes.push_back(Place(row));
        }
    }
    // The places come in table order, so the order is checked as well as the set.
    EXPECT_EQ(falseOnes, (std::vector<std::string>{"1.3", "1.4", "3.3"}));
}

TEST(QuestionBank, RefusesPlacesOutsideTheBank) {
    // Levels run 1 to 4 and numbers 1 to 5; one step past either end throws.
    EXPECT_THROW(static_cast<void>(QuestionAt(0, 1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(QuestionAt(5, 1)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(QuestionAt(1, 0)), std::out_of_range);
    EXPECT_THROW(static_cast<void>(QuestionAt(1, 6)), std::out_of_range);
}

TEST(Judge, RightExactlyWhenTheAnswerMatchesTheKey) {
    const Question trueOne{"x", true};
    const Question falseOne{"x", false};
    EXPECT_EQ(Judge(trueOne, Answer::Yes), LastOutcome::Right);
    EXPECT_EQ(Judge(trueOne, Answer::No), LastOutcome::Wrong);
    EXPECT_EQ(Judge(falseOne, Answer::Yes), LastOutcome::Wrong);
    EXPECT_EQ(Judge(falseOne, Answer::No), LastOutcome::Right);
    EXPECT_EQ(static_cast<int>(LastOutcome::Right), 1);
    EXPECT_EQ(static_cast<int>(LastOutcome::Wrong), 0);
}

// Follows from the three false statements: Yes is right on the 17 true ones, No on the other 3.
TEST(Judge, AllYesGivesSeventeenRightAndAllNoThree) {
    int rightForYes = 0;
    int rightForNo = 0;
    for (const TableRow& row : StatementTable) {
        const Question& question = QuestionAt(row.Level, row.Number);
        rightForYes += Judge(question, Answer::Yes) == LastOutcome::Right ? 1 : 0;
        rightForNo += Judge(question, Answer::No) == LastOutcome::Right ? 1 : 0;
    }
    EXPECT_EQ(rightForYes, 17);
    EXPECT_EQ(rightForNo, 3);
}

TEST(FixedTexts, AreTheGamesOwnWords) {
    EXPECT_EQ(GameTitle, "Tassula");
    EXPECT_EQ(WatchCaption, "Katso kuvaa, tapahtuuko jotain?");
    EXPECT_EQ(WaitCaption, "Hetkinen\xE2\x80\xA6");
    // Eight ASCII letters and one three-byte character make 9 code points.
    EXPECT_EQ(CodePoints(WaitCaption), 9);
    EXPECT_EQ(RightNotice, "Oikein!");
    EXPECT_EQ(WrongNotice, "V\xC3\xA4\xC3\xA4rin!");
    EXPECT_EQ(StartCaption, "Aloita peli.");
}

// Checks the table's own counts against its texts, apart from the bank, since the first test
// compares the bank with these counts.
TEST(StatementTable, CharacterCountsMatchItsTexts) {
    for (const TableRow& row : StatementTable) {
        EXPECT_EQ(CodePoints(row.Text), row.Characters) << Place(row);
    }
}

}  // namespace
}  // namespace tassula::testing
