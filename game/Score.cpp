#include "Score.h"

#include <array>
#include <cstddef>
#include <limits>

namespace tassula {
namespace {

constexpr LevelScore TopScore = 5;

// Picture names by score 0..5; the number in a name falls as the score rises.
constexpr std::array<std::string_view, TopScore + 1> WrongPictures{"6vv.jpg", "5vv.jpg", "4vv.jpg",
                                                                   "3vv.jpg", "2vv.jpg", "1vv.jpg"};
constexpr std::array<std::string_view, TopScore + 1> RightPictures{"6õv.jpg", "5õv.jpg", "4õv.jpg",
                                                                   "3õv.jpg", "2õv.jpg", "1õv.jpg"};

}  // namespace

LevelScore ApplyOutcome(LevelScore score, LastOutcome outcome) noexcept {
    // Saturate rather than wrap: a game never gets near the bounds, but the
    // rule must not turn a high score into a low one.
    using Limits = std::numeric_limits<LevelScore>;
    if (outcome == LastOutcome::Right) {
        return score == Limits::max() ? score : static_cast<LevelScore>(score + 1);
    }
    return score == Limits::min() ? score : static_cast<LevelScore>(score - 1);
}

ScorePick PickScorePicture(LevelScore score, LastOutcome outcome) noexcept {
    if (score > TopScore) {
        return {score, std::nullopt};
    }
    const LevelScore kept = score < 0 ? LevelScore{0} : score;
    const auto& series = outcome == LastOutcome::Right ? RightPictures : WrongPictures;
    return {kept, series[static_cast<std::size_t>(kept)]};
}

}  // namespace tassula
