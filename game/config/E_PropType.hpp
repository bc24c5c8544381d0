// The kinds of item a gift can hold.
#pragma once

#include <cstdint>

namespace Game::Config {

enum class E_PropType : std::int32_t { AddPillar = 0, StepBack = 1, Money = 2 };

} // namespace Game::Config
