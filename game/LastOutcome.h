#pragma once

namespace tassula {

// The judgement of the latest answer; it also selects the picture series.
enum class LastOutcome { Wrong = 0, Right = 1 };

}  // namespace tassula
