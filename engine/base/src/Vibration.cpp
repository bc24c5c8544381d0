#include <engine/base/Vibration.hpp>

#include <engine/base/EngineContext.hpp>

#include <utility>

namespace engine {

namespace {

// The front that has a motor sets it before or during its run.
struct VibrationOutput {
    static constexpr bool InheritedByRuns = true;
    Vibration::Output output;
};

Vibration::Output& CurrentOutput()
{
    return EngineContext::Current().Get<VibrationOutput>().output;
}

} // namespace

void Vibration::SetOutput(Output output)
{
    CurrentOutput() = std::move(output);
}

bool Vibration::HasOutput()
{
    return static_cast<bool>(CurrentOutput());
}

void Vibration::Vibrate(int milliseconds)
{
    if (milliseconds > 0 && CurrentOutput()) {
        CurrentOutput()(milliseconds);
    }
}

} // namespace engine
