#pragma once
// The game on a display: an SDL window (or, headless, an offscreen picture of the same size), the
// real pointer and keyboard fed into the engine's input, and the frame loop. Each Frame() pumps the
// window's events, steps the engine once by the real time since the last frame (headless: by the
// engine's fixed step, so runs stay repeatable), draws the main camera's view of the open scenes
// and shows it, waiting for the display's next refresh. The camera's image effects (the draws they
// recorded in the engine's render step) run over the world's picture before the interface is
// drawn on it (ImageEffectPass.h).
//
//   engine::Engine engine(config);
//   engine::GameWindow window(options);
//   if (window.Open()) { window.Attach(engine); while (window.Frame()) {} }
//
// F3 shows and hides the debug overlay. Losing the focus and being minimised (or sent to the
// background) reach the game as the engine's application notices (ApplicationNotices.h). The
// window must not outlive the engine it is attached to (Detach, or destroy the window first).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/DrawList.h"
#include "engine/backend/FrameBuilder.h"
#include "engine/backend/ScreenCapture.h"
#include "engine/video/DecodedVideoOutput.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine
{

class DecodedVideoOutput;
class Engine;
class SdlInputDevice;
class SdlPainter;

enum class DisplayMode
{
    Auto,     // a window when a display is available, else headless
    Window,   // a window; Open fails without a display
    Headless, // an offscreen picture; no display needed
};

struct WindowOptions
{
    DisplayMode mode = DisplayMode::Auto;
    int width = 1280;
    int height = 720;
    std::string title = "Point and click";
    bool fullScreen = false;
    // Frames wait for the display's refresh; off, the loop runs as fast as it can.
    bool vsync = true;
    // Draws with SDL's software renderer, which needs no GL driver (virtual displays, sanitizer
    // runs: GL drivers keep allocations past exit).
    bool software = false;
    // Sound through the sound card in a window (headless runs stay silent).
    bool audio = true;
    bool debugOverlay = false;
    // Above 0: every frame advances game time by this step instead of the real frame time.
    double fixedFrameStep = 0.0;
    // Where the content's fonts and images are (empty: the engine's content folder).
    std::string contentDir;
    // Writes the picture of frame `screenshotFrame` (1 = the first) to this PNG file.
    std::string screenshotPath;
    uint64_t screenshotFrame = 0;
};

struct FrameStats
{
    uint64_t frames = 0;
    double framesPerSecond = 0.0; // over the last second or so
    double logicMs = 0.0;         // Engine::Step, averaged like the rate
    double drawMs = 0.0;          // building the frame and painting it
    double presentMs = 0.0;       // showing it (includes waiting for the display)
};

class GameWindow
{
public:
    explicit GameWindow(WindowOptions options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Whether a real display can be opened (the dummy and offscreen video drivers do not count).
    static bool DisplayAvailable();

    // Opens the window or the offscreen picture; false with one log line when it cannot.
    bool Open();
    bool IsOpen() const { return _renderer != nullptr; }
    bool IsHeadless() const { return _headless; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Gives the engine this window's pointer and keyboard, screen size, the video decoder and (in a
    // window, with `audio` set and a sound device present) the sound card; Detach takes them back.
    void Attach(Engine& engine);
    void Detach();

    // One whole frame: events, one engine step, drawing, showing. False once the window is closed
    // (or the engine detached).
    bool Frame();
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }

    // Handles pending window events only (the device gets the input ones).
    void PumpEvents();
    // Builds and paints the current state without stepping or showing it.
    void Draw();
    // Shows what was drawn (a window only).
    void Present();
    // The pixels of what was last drawn (before it is shown).
    ScreenCapture Capture() const;
    bool SaveScreenshot(const std::string& path);
    // Writes the picture of frame `frame` (1 = the first) to `path` when it is drawn.
    void SetScreenshot(std::string path, uint64_t frame);
    // How many colours the last screenshot written had (up to 64); 0 before the first.
    size_t ScreenshotColours() const { return _screenshotColours; }

    FrameBuilder& Frames() { return _builder; }
    const DrawList& LastFrame() const { return _list; }
    const FrameStats& Stats() const { return _stats; }

private:
    void HandleEvent(const SDL_Event& event);
    void UpdateSize();
    void FollowRequestedResolution();
    void FollowCursorVisibility();
    // Focus and minimising become the engine's application notices.
    void FollowApplicationState(const SDL_Event& event);
    // Applies the game's vertical-sync setting when it changed.
    void FollowVSync();
    void UpdateStats(double logicMs, double drawMs, double presentMs);

    WindowOptions _options;
    Engine* _engine = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
    std::shared_ptr<SdlInputDevice> _input;
    FrameBuilder _builder;
    DrawList _list;
    FrameStats _stats;
    uint32_t _subsystems = 0;
    bool _headless = false;
    size_t _screenshotColours = 0;
    bool _soundAttached = false;
    bool _videoAttached = false; // videos decode through this window's output
    DecodedVideoOutput* _video = nullptr; // owned by the video system while attached
    std::unique_ptr<DecodedVideoOutput::SoundSink> _soundtracks;
    bool _cursorShown = true; // the engine plays through this window's sound output
    bool _quit = false;
    bool _focused = true;
    bool _paused = false;
    int _width = 0;
    int _height = 0;
    int _screenWidth = 0; // the screen size last given to the engine
    int _screenHeight = 0;
    double _refreshRate = 60.0;
    int _vSyncCount = -1; // the vertical sync last applied to the renderer
    uint64_t _lastCounter = 0;
    double _statsWindow = 0.0;
    uint64_t _statsFrames = 0;
    double _sumLogic = 0.0, _sumDraw = 0.0, _sumPresent = 0.0;
};

} // namespace engine
