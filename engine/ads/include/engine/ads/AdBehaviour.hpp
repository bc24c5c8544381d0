// How a requested ad plays out; chosen by the "ads.behaviour" settings when the request is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Complete: shown, completed, closed. Skip: shown, skipped, closed. CloseEarly: shown, closed.
// VideoError: shown, video error, closed. Interactive: shown, then waits for AdSdk::Complete/Skip/Close/Fail.
enum class AdBehaviour : std::uint8_t { LoadError, Complete, Skip, CloseEarly, VideoError, Interactive };

// "load_error", "complete", "skip", "close_early", "video_error", "interactive".
std::optional<AdBehaviour> ParseAdBehaviour(std::string_view text);
std::string_view ToString(AdBehaviour behaviour);

} // namespace engine
