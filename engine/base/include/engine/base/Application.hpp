// The run's application settings: frame rate, vertical sync, background running, quit and reachability. A run
// starts from the values set before it; what it changes stays in it.
#pragma once

#include <cstdint>

namespace engine {

enum class NetworkReachability : std::uint8_t {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Application {
public:
    // -1 lets the platform choose.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // 0 = no vertical sync; n = wait for every n-th vertical blank. Negative values are stored as 0.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);

    // Records the request; the main loop ends after the frame in which it was made.
    static void Quit();
    static bool IsQuitRequested();
    static int QuitRequestCount();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Back to the start-up values (tests and a fresh headless run).
    static void Reset();
};

} // namespace engine
