// A rectangle in screen pixels, origin bottom-left.
#pragma once

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
