// Template and scene files, read against every component type the runtime registers (engine and game), then
// spawned into a fresh world for one frame, which is where fields and references are applied.
#include "FuzzInput.hpp"

#include "game/GameComponents.hpp"

#include <engine/asset/NodeTemplate.hpp>
#include <engine/audio/AudioComponents.hpp>
#include <engine/base/Assert.hpp>
#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/physics/PhysicsComponents.hpp>
#include <engine/reflect/ComponentRegistry.hpp>
#include <engine/render/RenderComponents.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/UiComponents.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const engine::ComponentRegistry& Registry()
{
    static const engine::ComponentRegistry* registry = [] {
        auto* made = new engine::ComponentRegistry();
        engine::RegisterPhysicsComponents(*made);
        engine::RegisterRenderComponents(*made);
        engine::RegisterAudioComponents(*made);
        engine::RegisterUiComponents(*made);
        Game::RegisterGameComponents(*made);
        return made;
    }();
    return *registry;
}

// The world here has no services: a component that needs one (the verification service, the loader) refuses in
// its start-up with a wiring error, which the frame logs and goes on from. That is expected of a bare world and is
// not a finding; any other assert, or any other exception a callback throws, still stops the run.
void BareWorldAsserts(const char* condition, const char* message, const char* file, int line)
{
    if (std::strcmp(condition, "no exception escapes a callback") == 0 &&
        std::strstr(message, "a callback threw std::logic_error: ") == message) {
        return;
    }
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    engine::SetAssertHandler(BareWorldAsserts);
    Registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parsed = engine::NodeTemplate::Parse(gs::fuzz::AsText(data, size), "Level.json", Registry());
    if (!parsed && parsed.Error().empty()) {
        gs::fuzz::Fail("a refused template gives no reason");
    }
    if (parsed) {
        engine::Installed<engine::ManualClock, engine::Clock> clock;
        engine::Installed<engine::World> world;
        engine::Installed<engine::FrameLoop> loop{clock};
        parsed->Spawn(world);
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    return 0;
}
