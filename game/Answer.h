#pragma once

namespace tassula {

// The button the player pressed in a question box.
enum class Answer { Yes, No };

}  // namespace tassula
