// The device's vibration motor: the app that has one sets the output; elsewhere a request does nothing.
#pragma once

#include <functional>

namespace engine {

class Vibration {
public:
    using Output = std::function<void(int milliseconds)>;

    // Empty: no motor (the default).
    static void SetOutput(Output output);
    static bool HasOutput();
    // Non-positive lengths are ignored.
    static void Vibrate(int milliseconds);
};

} // namespace engine
