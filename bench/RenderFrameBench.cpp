// Frames of play with the renderer on, as the desktop game draws them: the largest shipped board while a
// move of its longest top run (up to three figures) is in flight, the 3D cameras and the interface drawn into a hidden
// window. Reports the main thread's CPU time per frame, wall time per frame with the GL work finished, and heap
// allocations per steady frame. Needs a display: `xvfb-run -a` gives Mesa's software GL (llvmpipe), whose figures are
// not a GPU's.
#include "BenchAllocations.hpp"
#include "PlayBench.hpp"

#include <engine/core/Screen.hpp>
#include <engine/gles3/Gles3InterfaceRenderer.hpp>
#include <engine/gles3/Gles3RenderBackend.hpp>
#include <engine/ui/draw/GlyphAtlas.hpp>
#include <engine/ui/draw/InterfaceBatch.hpp>

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int LargestLevel = 200;
// From the move's tap until every figure of a run of up to three has landed.
constexpr int FlightFrames = 46;
// Frames after the last figure has started and before the first one lands: nothing but tweens and drawing.
constexpr int SteadyFrom = 4;
constexpr int SteadyTo = 28;

// A hidden window with a current GL ES 3 context, as the desktop game makes it.
class HiddenWindow {
public:
    HiddenWindow(int width, int height)
    {
        glfwSetErrorCallback(
            [](int code, const char* text) { std::fprintf(stderr, "GLFW error %d: %s\n", code, text); });
        if (glfwInit() == GLFW_FALSE) {
            return;
        }
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        _window = glfwCreateWindow(width, height, "bench", nullptr, nullptr);
        if (_window == nullptr) {
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
            _window = glfwCreateWindow(width, height, "bench", nullptr, nullptr);
        }
        if (_window != nullptr) {
            glfwMakeContextCurrent(_window);
            glfwSwapInterval(0);
        }
    }
    ~HiddenWindow()
    {
        if (_window != nullptr) {
            glfwDestroyWindow(_window);
        }
        glfwTerminate();
    }
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    GLFWwindow* Get() const { return _window; }

private:
    GLFWwindow* _window = nullptr;
};

void BM_RenderedMoveInFlight(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    HiddenWindow window(width, height);
    if (window.Get() == nullptr) {
        state.SkipWithError("no window with a GL ES 3 context (run under xvfb-run -a)");
        return;
    }
    {
        auto render = std::make_unique<engine::Gles3RenderBackend>();
        engine::Gles3RenderBackend& backend = *render;
        gs::bench::PlayRuntime play(LargestLevel, std::move(render));
        engine::GlyphAtlas atlas;
        atlas.Load(play.Runtime().ContentRoot() / "fonts/NotoSansSC-Subset.otf");
        engine::InterfaceBatch batch(atlas);
        engine::Gles3InterfaceRenderer interface(backend, atlas);
        backend.SetInterfacePass([&](int w, int h) {
            batch.Build();
            interface.Draw(batch, w, h);
        });
        engine::Screen::SetSize(width, height);
        auto frame = [&] {
            play.Frame();
            glfwSwapBuffers(window.Get());
        };
        if (!play.FramesUntil("Game.States.GameWaitPlayState", 600) || !play.Click("startBtn") ||
            !play.FramesUntil("Game.States.GamePlayState", 600)) {
            state.SkipWithError("the largest level did not reach play");
            return;
        }
        // The longest top run goes to an empty column, then travels between two empty columns.
        int longest = -1;
        std::size_t longestRun = 0;
        std::vector<int> empty;
        for (int index = 0; play.Column(index) != nullptr; ++index) {
            const auto& figures = play.Column(index)->PlayerViews;
            if (figures.empty()) {
                empty.push_back(index);
                continue;
            }
            std::size_t run = 1;
            while (run < figures.size() && run < 3 && figures[figures.size() - 1 - run]->ID() == figures.back()->ID()) {
                ++run;
            }
            if (run > longestRun) {
                longestRun = run;
                longest = index;
            }
        }
        if (longest < 0 || empty.size() < 2) {
            state.SkipWithError("the largest level has no run and two empty columns to move it between");
            return;
        }
        auto move = [&](int from, int to) {
            play.TapColumn(from);
            for (int i = 0; i < 15; ++i) {
                frame();
            }
            play.TapColumn(to);
        };
        move(longest, empty[0]);
        for (int i = 0; i < 60; ++i) {
            frame();
        }
        int from = empty[0];
        int to = empty[1];
        const std::size_t runLength = play.Column(from)->PlayerViews.size();
        std::size_t steadyAllocations = 0;
        std::size_t steadyFrames = 0;
        double wall = 0.0;
        std::int64_t frames = 0;
        for (auto _ : state) {
            play.TapColumn(from);
            for (int i = 0; i < 15; ++i) {
                frame();
            }
            glFinish();
            const double start = gs::bench::ThreadSeconds();
            const auto wallStart = std::chrono::steady_clock::now();
            play.TapColumn(to);
            for (int i = 1; i < FlightFrames; ++i) {
                const std::size_t before = gs::bench::allocations;
                frame();
                if (i >= SteadyFrom && i < SteadyTo) {
                    steadyAllocations += gs::bench::allocations - before;
                    ++steadyFrames;
                }
            }
            glFinish();
            state.SetIterationTime((gs::bench::ThreadSeconds() - start) / FlightFrames);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            frames += FlightFrames;
            if (play.Column(to)->PlayerViews.size() != runLength) {
                state.SkipWithError("the move did not land");
                return;
            }
            std::swap(from, to);
        }
        state.counters["figures moved"] = benchmark::Counter(static_cast<double>(runLength));
        state.counters["wall ms/frame"] = benchmark::Counter(1000.0 * wall / static_cast<double>(frames));
        state.counters["steady allocs/frame"] =
            benchmark::Counter(static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames));
        backend.SetInterfacePass({});
    }
}

// The desktop game's default window, and a phone's full-resolution portrait screen.
BENCHMARK(BM_RenderedMoveInFlight)
    ->Args({540, 960})
    ->Args({1080, 1920})
    // Each iteration draws 61 frames in software GL; a fixed count keeps the run to about a minute.
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
