/*
 * Keeps application-wide switches in one slot of the current engine context, looked up afresh on
 * each call through State(). Values are only stored and handed back here; acting on them is left
 * to the code that reads them.
 */
#include "engine/base/Application.hpp"

#include "engine/base/EngineContext.hpp"

namespace engine {
namespace {

// The front's frame rate, reachability and the like hold in the run it starts.
struct ApplicationState {
    static constexpr bool InheritedByRuns = true;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool runInBackground = false;
    int quitRequests = 0;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

ApplicationState& State()
{
    return EngineContext::Current().Get<ApplicationState>();
}

} // namespace

int Application::TargetFrameRate()
{
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond)
{
    State().targetFrameRate = framesPerSecond;
}
int Application::VSyncCount()
{
    return State().vSyncCount;
}
void Application::SetVSyncCount(int count)
{
    // Negative counts are stored as 0, while SetTargetFrameRate stores its value unchanged.
    State().vSyncCount = count < 0 ? 0 : count;
}
bool Application::RunInBackground()
{
    return State().runInBackground;
}
void Application::SetRunInBackground(bool run)
{
    State().runInBackground = run;
}

void Application::Quit()
{
    // Only counts the request; nothing here ends the program, so the main loop has to ask.
    ++State().quitRequests;
}
bool Application::IsQuitRequested()
{
    return State().quitRequests > 0;
}
int Application::QuitRequestCount()
{
    return State().quitRequests;
}

NetworkReachability Application::InternetReachability()
{
    return State().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability)
{
    State().reachability = reachability;
}

void Application::Reset()
{
    // Restores the defaults in the current context, which also drops pending quit requests.
    State() = ApplicationState{};
}

} // namespace engine
