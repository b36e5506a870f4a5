// The core test scene in the window: frames per second and, per frame, the game logic (one engine
// step), the drawing (building the draw list and painting it) and showing the picture, each timed
// on its own. The player walks to and fro between the ends of the first walk graph the whole time.
//
// The same scene with the pause menu open over the HUD (opened as a lost focus opens it): the median
// and the worst whole frame. And the video decoder's cost per frame, on the logo clip from content
// (or, without it, the test clip).
//
// Run it under a display for the window's figures (xvfb-run -a bench_WindowBench); without one it
// draws into the offscreen picture and says so in its label.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlInputDevice.h"
#include "engine/backend/WorldView.h"
#include "engine/core/ApplicationNotices.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/DecodedVideoOutput.h"
#include "engine/video/VideoClip.h"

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

engine::EngineConfig Config()
{
    engine::Log::SetEchoToStderr(false);
    engine::EngineConfig config;
    config.contentDir = std::string(GAME_SOURCE_DIR) + "/content";
    return config;
}

// A 1280 x 720 window (or offscreen picture) on the core test scene; null, with the benchmark
// skipped, when either cannot be had.
std::unique_ptr<engine::GameWindow> OpenCoreTest(benchmark::State& state, engine::Engine& engine)
{
    engine::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.audio = false;
    options.fixedFrameStep = engine.Clock().frameStep;
    auto window = std::make_unique<engine::GameWindow>(options);
    if (!window->Open())
    {
        state.SkipWithError("no window and no offscreen picture");
        return nullptr;
    }
    window->Attach(engine);
    if (!engine.Scenes().LoadSceneNow("CoreTest", engine::LoadSceneMode::Single))
    {
        state.SkipWithError("the core test scene could not be loaded");
        return nullptr;
    }
    state.SetLabel(window->IsHeadless() ? "offscreen picture (no display)" : "window");
    return window;
}

void BM_CoreTestInTheWindow(benchmark::State& state)
{
    engine::EngineConfig config = Config();
    engine::Engine engine(config);
    auto owned = OpenCoreTest(state, engine);
    if (!owned)
        return;
    engine::GameWindow& window = *owned;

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

void BM_PauseMenuOverTheHud(benchmark::State& state)
{
    engine::Engine engine(Config());
    auto owned = OpenCoreTest(state, engine);
    if (!owned)
        return;
    engine::GameWindow& window = *owned;
    // Let the scene settle, then open the menu and let its fade finish.
    for (int i = 0; i < 60; ++i)
        window.Frame();
    engine::ApplicationNotices::Focus(false);
    for (int i = 0; i < 120; ++i)
        window.Frame();
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        window.Frame();
        frames.push_back(Micros(t0, Clock::now()));
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["worst_us"] = frames.back();
    state.counters["drawn_commands"] = static_cast<double>(window.LastFrame().Commands().size());
    window.Detach();
}
BENCHMARK(BM_PauseMenuOverTheHud)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_VideoDecodePerFrame(benchmark::State& state)
{
    engine::EngineConfig config = Config();
    engine::Engine engine(config);
    // The game's own logo clip when content has one, else the small test clip.
    std::shared_ptr<engine::VideoClip> clip;
    if (std::filesystem::exists(config.contentDir + "/video"))
        clip = engine::VideoClip::Find("logo");
    if (!clip || clip->File().empty() || !std::filesystem::exists(clip->File()))
        clip = std::make_shared<engine::VideoClip>("counter", 2.0, 10.0, 64, 48,
                                                   std::string(GAME_SOURCE_DIR) + "/tests/engine/video/clips/counter.webm");
    engine::DecodedVideoOutput output;
    output.Prepare(1, *clip);
    std::string error;
    if (output.Poll(1, error) != engine::VideoOutput::PrepareState::Ready || !output.Decodes(1))
    {
        state.SkipWithError("the clip could not be opened");
        return;
    }
    engine::RenderTexture target(clip->width(), clip->height());
    double t = 0.0;
    for (auto _ : state)
    {
        // One game frame on: a new picture whenever the clip's next frame is due.
        output.DrawFrame(1, t, &target);
        t += 1.0 / 60.0;
        if (t >= clip->length())
            t = 0.0;
    }
    state.SetLabel(clip->Name() + " " + std::to_string(clip->width()) + "x" + std::to_string(clip->height()));
}
BENCHMARK(BM_VideoDecodePerFrame)->Iterations(600)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
