// The role of a figure: a question figure hides its kind until it is revealed.
#pragma once

namespace Game::Level {

enum class PlayerEnum : int { Normal = 0, Question = 1 };

} // namespace Game::Level
