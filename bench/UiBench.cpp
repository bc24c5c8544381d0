// One tap dispatched through a HUD-sized interface: a full-screen touch element under 200 panel elements.
#include "BenchAllocations.hpp"

#include <engine/base/Installed.hpp>
#include <engine/core/Node.hpp>
#include <engine/core/Screen.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/EventSystem.hpp>
#include <engine/ui/Image.hpp>
#include <engine/ui/RectTransform.hpp>

#include <benchmark/benchmark.h>

namespace {

// Both anchors are zero for every element, so elements differ only in parent, position and size.
// The node is returned so that the caller can parent others to it or add a button.
engine::Node* Element(engine::World& world, engine::Node* parent, glm::vec2 centre, glm::vec2 size)
{
    engine::Node* node = world.CreateNode("element", parent);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(0.0f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
    node->AddComponent<engine::Image>();
    return node;
}

void UiTapFrame(benchmark::State& state)
{
    // The screen size is static state, not owned by a local object, so it is set before the scene
    // is built and reset after the loop. Without the reset, benchmarks run later in the same
    // process would inherit it.
    engine::Screen::SetSize(1080, 1920);
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::World> world;
    engine::Installed<engine::FrameLoop> loop(clock);
    engine::Installed<engine::Input> input;
    engine::Installed<engine::EventSystem> events;
    input.AttachTo(loop);
    events.AttachTo(loop);
    engine::Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    Element(world, canvas, {540, 960}, {1080, 1920});
    // Each panel is one root and 19 buttons, so ten panels make the 200 elements. All ten roots
    // share one place, centred on y 1800 and 100 high, which spans 1750 to 1850.
    for (int panel = 0; panel < 10; ++panel) {
        engine::Node* root = Element(world, canvas, {540, 1800}, {1080, 100});
        for (int i = 0; i < 19; ++i) {
            Element(world, root, {50.0f * static_cast<float>(i), 50}, {40, 40})->AddComponent<engine::Button>();
        }
    }
    const std::size_t before = gs::bench::allocations;
    for (auto _ : state) {
        // The tap at y 600 lies outside that band but inside the full-screen element. It is issued
        // before the frame runs, so each iteration covers one tap and one frame.
        input.Tap({540, 600});
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(gs::bench::allocations - before), benchmark::Counter::kAvgIterations);
    engine::Screen::Reset();
}

} // namespace

BENCHMARK(UiTapFrame);
