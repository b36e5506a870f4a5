// The core test scene in the window: frames per second and, per frame, the game logic (one engine
// step), the drawing (building the draw list and painting it) and showing the picture, each timed
// on its own. The player walks to and fro between the ends of the first walk graph the whole time.
//
// Run it under a display for the window's figures (xvfb-run -a bench_WindowBench); without one it
// draws into the offscreen picture and says so in its label.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <SDL.h>

#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlInputDevice.h"
#include "engine/backend/WorldView.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace
{

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

// A click at a world point, through SDL's event queue as the mouse would: press now, release with
// the next frame's events.
void Click(const engine::GameWindow& window, float x, float y, bool press)
{
    engine::Vector2 px = engine::WorldView::Main(window.Width(), window.Height()).ToScreen({x, y, 0.0f});
    int wx = static_cast<int>(std::lround(px.x)), wy = static_cast<int>(std::lround(window.Height() - px.y));
    if (press)
    {
        engine::SdlInputDevice::PushMouse(SDL_MOUSEMOTION, wx, wy);
        engine::SdlInputDevice::PushMouse(SDL_MOUSEBUTTONDOWN, wx, wy);
    }
    else
        engine::SdlInputDevice::PushMouse(SDL_MOUSEBUTTONUP, wx, wy);
}

void BM_CoreTestInTheWindow(benchmark::State& state)
{
    engine::Log::SetEchoToStderr(false);
    engine::EngineConfig config;
    config.contentDir = std::string(GAME_SOURCE_DIR) + "/content";
    engine::Engine engine(config);
    engine::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.audio = false;
    options.fixedFrameStep = config.frameStep;
    engine::GameWindow window(options);
    if (!window.Open())
    {
        state.SkipWithError("no window and no offscreen picture");
        return;
    }
    window.Attach(engine);
    if (!engine.Scenes().LoadSceneNow("CoreTest", engine::LoadSceneMode::Single))
    {
        state.SkipWithError("the core test scene could not be loaded");
        return;
    }
    state.SetLabel(window.IsHeadless() ? "offscreen picture (no display)" : "window");

    // The frame loop of GameWindow::Frame, with each part timed.
    double logic = 0, draw = 0, show = 0;
    long frame = 0;
    for (auto _ : state)
    {
        ++frame;
        if (frame % 300 == 30)
            Click(window, (frame / 300) % 2 ? -6.0f : 6.0f, -2.0f, true);
        else if (frame % 300 == 31)
            Click(window, (frame / 300) % 2 ? -6.0f : 6.0f, -2.0f, false);
        window.PumpEvents();
        auto t0 = Clock::now();
        engine.Clock().frameStep = config.frameStep;
        engine.Step(1);
        auto t1 = Clock::now();
        window.Draw();
        auto t2 = Clock::now();
        window.Present();
        auto t3 = Clock::now();
        logic += Micros(t0, t1);
        draw += Micros(t1, t2);
        show += Micros(t2, t3);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["logic_us"] = logic / n;
    state.counters["draw_us"] = draw / n;
    state.counters["show_us"] = show / n;
    window.Detach();
}
BENCHMARK(BM_CoreTestInTheWindow)->Iterations(3000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
