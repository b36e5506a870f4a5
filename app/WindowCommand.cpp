// "game window": opens a scene in a window (or, without a display, on an offscreen picture) and
// plays it with the mouse, touch screen and keyboard until the window closes or the frames run out.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "engine/backend/GameWindow.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace
{

const char* const kUsage = "[--scene NAME] [--window | --headless] [options]   play a scene in a window";

const char* const kHelp = R"(game window: plays a scene in a window, with the mouse (or touch) and the keyboard.

  --scene NAME            the scene to open (default: Demo)
  --window                open a window; fails without a display
  --headless              no window: draw into an offscreen picture (the default without a display)
  --size WxH              the window's size in pixels (default: 1280x720)
  --fullscreen            cover the whole display
  --frames N              stop after N frames (default: until the window closes; headless: 600)
  --screenshot FILE       write the picture of one frame to FILE (PNG)
  --screenshot-frame N    the frame to write (default: the last one with --frames, else 60)
  --debug                 start with the debug overlay shown (F3 shows and hides it)
  --software              draw with SDL's software renderer (no GL driver needed)
  --fixed-step            advance game time by the engine's fixed step every frame
  --no-sound              keep the sound card closed
  --help                  this text

Keys: Escape is the back key, Space is Space, F3 toggles the debug overlay.
)";

bool ParseCount(const std::string& text, long& out)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= 0;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

struct Settings
{
    std::string scene = "Demo";
    engine::WindowOptions window;
    std::optional<long> frames;
    std::optional<long> screenshotFrame;
    bool help = false;
};

// Empty on success, else what is wrong with the arguments.
std::string Parse(const std::vector<std::string>& args, Settings& s)
{
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h")
            s.help = true;
        else if (a == "--window")
            s.window.mode = engine::DisplayMode::Window;
        else if (a == "--headless")
            s.window.mode = engine::DisplayMode::Headless;
        else if (a == "--fullscreen")
            s.window.fullScreen = true;
        else if (a == "--debug")
            s.window.debugOverlay = true;
        else if (a == "--software")
            s.window.software = true;
        else if (a == "--fixed-step")
            s.window.fixedFrameStep = engine::EngineConfig{}.frameStep;
        else if (a == "--no-sound")
            s.window.audio = false;
        else if (a == "--scene")
        {
            if (!value(s.scene) || s.scene.empty())
                return "--scene needs a scene name";
        }
        else if (a == "--size")
        {
            if (!value(v) || !ParseSize(v, s.window.width, s.window.height))
                return "--size needs WIDTHxHEIGHT, for example 1280x720";
        }
        else if (a == "--frames")
        {
            if (!value(v) || !ParseCount(v, n))
                return "--frames needs a number of frames";
            s.frames = n;
        }
        else if (a == "--screenshot")
        {
            if (!value(s.window.screenshotPath) || s.window.screenshotPath.empty())
                return "--screenshot needs a file name";
        }
        else if (a == "--screenshot-frame")
        {
            if (!value(v) || !ParseCount(v, n) || n < 1)
                return "--screenshot-frame needs a frame number from 1";
            s.screenshotFrame = n;
        }
        else
            return "unknown argument '" + a + "'";
    }
    return {};
}

int Window(const app::AppOptions& options, const std::vector<std::string>& args)
{
    Settings s;
    if (std::string error = Parse(args, s); !error.empty())
    {
        std::cerr << "window: " << error << "\n\n" << kHelp;
        return 2;
    }
    if (s.help)
    {
        std::cout << kHelp;
        return 0;
    }

    size_t warnings = 0, errors = 0;
    int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        warnings += line.level == engine::LogLevel::Warning;
        errors += line.level == engine::LogLevel::Error;
    });
    int status = 0;
    {
        engine::EngineConfig config;
        config.contentDir = options.contentDir;
        engine::Engine engine(config);
        s.window.contentDir = engine.ContentDir();

        engine::GameWindow window(s.window);
        if (!window.Open())
        {
            std::cerr << "window: no window and no offscreen picture could be made (see the log)\n";
            status = 1;
        }
        else
        {
            long frames = s.frames.value_or(window.IsHeadless() ? 600 : 0);
            if (!s.window.screenshotPath.empty())
                window.SetScreenshot(s.window.screenshotPath,
                                     static_cast<uint64_t>(s.screenshotFrame.value_or(frames > 0 ? frames : 60)));
            window.Attach(engine);
            engine::Scene* scene = engine.Scenes().LoadSceneNow(s.scene, engine::LoadSceneMode::Single);
            if (!scene)
            {
                std::cerr << "window: scene '" << s.scene << "' could not be loaded\n";
                status = 1;
            }
            else
            {
                std::cout << "playing scene '" << scene->Name() << "' "
                          << (window.IsHeadless() ? "headless" : "in a window") << " at " << window.Width()
                          << " x " << window.Height() << (frames > 0 ? "" : "; close the window to stop") << "\n";
                while ((frames <= 0 || static_cast<long>(window.Stats().frames) < frames) && window.Frame())
                {
                }
                const engine::FrameStats& st = window.Stats();
                char line[200];
                std::snprintf(line, sizeof line,
                              "played %llu frames, %.1f s of game time; %.0f fps, logic %.2f ms, drawing %.2f ms, "
                              "showing %.2f ms a frame\n",
                              static_cast<unsigned long long>(st.frames), engine.Clock().time, st.framesPerSecond,
                              st.logicMs, st.drawMs, st.presentMs);
                std::cout << line;
            }
            window.Detach();
        }
    }
    engine::Log::RemoveSink(sink);
    std::cout << "log: " << warnings << " warnings, " << errors << " errors\n";
    return status;
}

const app::AppCommand command("window", kUsage, Window);

} // namespace
