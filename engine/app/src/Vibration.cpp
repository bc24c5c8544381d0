#include <engine/app/Vibration.hpp>

#include <utility>

namespace engine {

namespace {

Vibration::Output& CurrentOutput()
{
    static Vibration::Output output;
    return output;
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
