#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "LastOutcome.h"

namespace tassula {

// The score within the current level; 0 to 5 between answers.
using LevelScore = std::int16_t;

// Seconds of each of the two waits of an interlude.
inline constexpr int PauseLength = 5;

// One step up after a right answer, one down after a wrong one. The score
// may go below zero here; the picture step lifts it back.
LevelScore ApplyOutcome(LevelScore score, LastOutcome outcome) noexcept;

struct ScorePick {
    LevelScore Score = 0;                     // the score to keep
    std::optional<std::string_view> Picture;  // the ScorePicture file name
};

// Turns the score and the latest judgement into the picture that stands for
// them. A negative score is kept as 0; a score above 5 has no picture and is
// kept unchanged.
ScorePick PickScorePicture(LevelScore score, LastOutcome outcome) noexcept;

}  // namespace tassula
