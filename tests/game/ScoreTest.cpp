/*
 * Checks PickScorePicture and ApplyOutcome across the whole range of LevelScore, its limits
 * included. ApplyOutcome moves a score by one and stops at the type's ends. PickScorePicture
 * clamps negatives to zero and maps scores 0 to 5 to a picture, giving none above 5.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

#include "Score.h"

namespace tassula {
namespace {

// One input pair and what PickScorePicture must return for it, Kept being the returned score.
struct PickCase {
    LevelScore Given = 0;
    LastOutcome Outcome = LastOutcome::Wrong;
    LevelScore Kept = 0;
    std::optional<std::string_view> Picture;
};

TEST(PickScorePicture, CoversTheWholeDomain) {
    constexpr LevelScore Min = std::numeric_limits<LevelScore>::min();
    constexpr LevelScore Max = std::numeric_limits<LevelScore>::max();
    // The picture comes from the outcome's series at 6 minus the clamped score, so 2 with Wrong
    // gives 4vv.jpg; from 6 up the score is kept and no picture is given.
    const PickCase cases[] = {
        {Min, LastOutcome::Wrong, 0, "6vv.jpg"},        {-1000, LastOutcome::Right, 0, "6õv.jpg"},
        {-1, LastOutcome::Wrong, 0, "6vv.jpg"},         {-1, LastOutcome::Right, 0, "6õv.jpg"},
        {0, LastOutcome::Wrong, 0, "6vv.jpg"},          {0, LastOutcome::Right, 0, "6õv.jpg"},
        {1, LastOutcome::Wrong, 1, "5vv.jpg"},          {1, LastOutcome::Right, 1, "5õv.jpg"},
        {2, LastOutcome::Wrong, 2, "4vv.jpg"},          {2, LastOutcome::Right, 2, "4õv.jpg"},
        {3, LastOutcome::Wrong, 3, "3vv.jpg"},          {3, LastOutcome::Right, 3, "3õv.jpg"},
        {4, LastOutcome::Wrong, 4, "2vv.jpg"},          {4, LastOutcome::Right, 4, "2õv.jpg"},
        {5, LastOutcome::Wrong, 5, "1vv.jpg"},          {5, LastOutcome::Right, 5, "1õv.jpg"},
        {6, LastOutcome::Wrong, 6, std::nullopt},       {6, LastOutcome::Right, 6, std::nullopt},
        {1000, LastOutcome::Right, 1000, std::nullopt}, {Max, LastOutcome::Wrong, Max, std::nullopt},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "score " << c.Given << ", outcome " << static_cast<int>(c.Outcome));
        const ScorePick pick = PickScorePicture(c.Given, c.Outcome);
        EXPECT_EQ(pick.Score, c.Kept);
        EXPECT_EQ(pick.Picture, c.Picture);
    }
}

TEST(PickScorePicture, EveryNegativeScoreGivesZeroAndPictureSix) {
    // Tries every negative value, with the Wrong outcome only.
    for (int score = std::numeric_limits<LevelScore>::min(); score < 0; ++score) {
        const ScorePick pick = PickScorePicture(static_cast<LevelScore>(score), LastOutcome::Wrong);
        ASSERT_EQ(pick.Score, 0) << score;
        ASSERT_EQ(pick.Picture, "6vv.jpg") << score;
    }
}

// Wrong at 0 gives -1: ApplyOutcome does not floor at zero, PickScorePicture does.
TEST(ApplyOutcome, MovesTheScoreByOne) {
    EXPECT_EQ(ApplyOutcome(0, LastOutcome::Right), 1);
    EXPECT_EQ(ApplyOutcome(4, LastOutcome::Right), 5);
    EXPECT_EQ(ApplyOutcome(0, LastOutcome::Wrong), -1);
    EXPECT_EQ(ApplyOutcome(3, LastOutcome::Wrong), 2);
}

TEST(ApplyOutcome, DoesNotWrapAtTheLimitsOfTheScore) {
    constexpr LevelScore Min = std::numeric_limits<LevelScore>::min();
    constexpr LevelScore Max = std::numeric_limits<LevelScore>::max();
    // Saturates instead of wrapping: Max plus one stays Max, Min minus one stays Min.
    EXPECT_EQ(ApplyOutcome(Max, LastOutcome::Right), Max);
    EXPECT_EQ(ApplyOutcome(Min, LastOutcome::Wrong), Min);
    EXPECT_EQ(ApplyOutcome(Max, LastOutcome::Wrong), Max - 1);
}

}  // namespace
}  // namespace tassula
