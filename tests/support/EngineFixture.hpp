// A fresh world, manual clock and frame loop per test; Frame() runs one frame after moving the clock.
#pragma once

#include <engine/base/Installed.hpp>
#include <engine/core/World.hpp>
#include <engine/time/FrameLoop.hpp>
#include <engine/time/ManualClock.hpp>

namespace gs::test {

struct EngineFixture {
    engine::Installed<engine::ManualClock, engine::Clock> clock;
    engine::Installed<engine::World> world;
    engine::Installed<engine::FrameLoop> loop{clock};

    void Frame(double seconds = 1.0 / 60.0)
    {
        clock.Advance(seconds);
        loop.RunFrame();
    }

    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }
};

} // namespace gs::test
