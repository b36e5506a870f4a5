/*
 * Drives the engine frame by frame against an SDL window, or a picture in memory when headless,
 * and connects it to input, sound and video. Open makes the SDL objects and the painter, Attach
 * then hands the engine's systems their devices, and Frame needs both to have happened. A frame
 * pumps events, steps the engine, builds and paints the draw list, then presents it and waits if
 * there is time left. Size and full screen travel both ways between the window and CameraSystem;
 * _screenWidth and _screenHeight hold the size last agreed on. Detach takes the devices back while
 * the engine still exists.
 */
#include "engine/backend/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/ImageEffectPass.h"
#include "engine/backend/SdlAudioOutput.h"
#include "engine/backend/SdlInputDevice.h"
#include "engine/backend/SdlPainter.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/ApplicationNotices.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderOutput.h"
#include "engine/render/RenderSystem.h"
#include "engine/video/DecodedVideoOutput.h"
#include "engine/video/VideoSystem.h"

namespace engine
{
namespace
{
// Twenty tries have nineteen waits between them, so Open waits up to 19 x 250 ms = 4.75 s, besides
// what the tries themselves take.
constexpr int kDisplayTries = 20;
constexpr Uint32 kDisplayRetryMillis = 250;

// The input system owns its device; the window keeps feeding the same one through this, so either
// may go first.
class SharedDevice final : public InputDevice
{
public:
    explicit SharedDevice(std::shared_ptr<SdlInputDevice> device) : _device(std::move(device)) {}
    InputSample Sample() override { return _device->Sample(); }

private:
    std::shared_ptr<SdlInputDevice> _device;
};

// Video soundtracks on the sound card.
class CardSoundtracks final : public DecodedVideoOutput::SoundSink
{
public:
    explicit CardSoundtracks(SdlAudioOutput& card) : _card(card) {}
    int Rate() const override { return _card.DeviceRate(); }
    void Play(uint64_t track, std::shared_ptr<const std::vector<float>> samples, double seconds) override
    {
        // The mixer's copy is made once per soundtrack, not at every loop.
        Converted& c = _converted[track];
        // Comparing pointers is enough because the entry holds `from` too: while it does, no other
        // soundtrack can appear at the same address.
        if (c.from != samples)
        {
            auto sound = std::make_shared<PcmSound>();
            sound->samples = *samples;
            c = {samples, std::move(sound)};
        }
        // The position goes over in samples of the card's rate: 1.5 s at 48000 is 72000.
        _card.PlayPcm(track, c.sound, seconds * _card.DeviceRate());
    }
    void Pause(uint64_t track, bool paused) override { _card.PausePcm(track, paused); }
    void SetGain(uint64_t track, float gain) override { _card.SetPcmGain(track, gain); }
    void Stop(uint64_t track) override
    {
        _card.StopPcm(track);
        // Lets go of both copies of the sound; a later Play of this track converts it again.
        _converted.erase(track);
    }

private:
    struct Converted
    {
        std::shared_ptr<const std::vector<float>> from;
        std::shared_ptr<const PcmSound> sound;
    };
    // Only a reference: the card belongs to the audio system once attached, so the sink must not
    // be called after the card is gone.
    SdlAudioOutput& _card;
    std::unordered_map<uint64_t, Converted> _converted;
};

// Takes the difference of two performance counter readings. It is unsigned, so the earlier reading
// must be the one subtracted.
double Seconds(uint64_t counterDelta)
{
    return static_cast<double>(counterDelta) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// These drivers start without a screen, so a successful video start alone does not prove there is
// a display. A null name, meaning no driver is running, counts as not real.
bool IsRealVideoDriver(const char* name)
{
    return name && std::strcmp(name, "dummy") != 0 && std::strcmp(name, "offscreen") != 0 &&
           std::strcmp(name, "evdev") != 0;
}
} // namespace

GameWindow::GameWindow(WindowOptions options) : _options(std::move(options))
{
    _builder.SetDebugOverlay(_options.debugOverlay);
    // The camera's image effects: the draws they made this frame, run over the world's picture.
    // Content pictures the effects lay over the frame, read once each (by name: a texture's address
    // may be reused once it is gone).
    auto pictures = std::make_shared<std::map<std::string, std::optional<PixelImage>>>();
    _builder.AddPainter(PaintLayer::World, [pictures](PaintContext& ctx) {
        RenderSystem* render = RenderSystem::Get();
        // Only this kind of output keeps a list of its draws; with another one there is nothing to
        // replay.
        auto* recorded = render ? dynamic_cast<NullRenderOutput*>(&render->Output()) : nullptr;
        if (!recorded)
            return;
        const std::vector<BlitCommand>& draws = recorded->Commands();
        // Draws with no destination are the ones meant for the frame. When each draw has a
        // destination, no filter is added.
        if (std::none_of(draws.begin(), draws.end(), [](const BlitCommand& d) { return !d.destination; }))
            return;
        // The filter runs later, when the list is painted, so it takes its own copy of the draws
        // instead of a reference into the render output.
        auto copy = std::make_shared<std::vector<BlitCommand>>(draws);
        ctx.list.SetOwner("image effects");
        ctx.list.Filter([copy, pictures](PixelImage& frame) {
            ImageEffectPass::Run(*copy, frame, [&](const Texture& t) {
                auto it = pictures->find(t.Name());
                // The result is stored even when it is empty, so a picture that could not be read
                // is not tried again on later frames.
                if (it == pictures->end())
                    it = pictures->emplace(t.Name(), ImageEffectPass::LoadFile(t)).first;
                return it->second;
            });
        });
        ctx.list.SetOwner({});
    });
}

// Takes things down in the reverse order of their making: the painter draws with the renderer, and
// the renderer draws on the surface or window. Each step tests its member, so a window that was
// not opened, or only partly, can be destroyed too.
GameWindow::~GameWindow()
{
    Detach();
    _painter.reset();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_surface)
        SDL_FreeSurface(_surface);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_subsystems)
        SDL_QuitSubSystem(_subsystems);
}

// SDL counts the starts of a subsystem, so this start and quit leave video running if something
// else had already started it.
bool GameWindow::DisplayAvailable()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Asked before quitting, since afterwards there may be no current driver to name.
    bool real = IsRealVideoDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

bool GameWindow::Open()
{
    if (IsOpen())
        return true;
    // A size of zero or less becomes 1, as SDL cannot make an empty picture.
    int w = std::max(_options.width, 1), h = std::max(_options.height, 1);
    // Auto falls back to the offscreen picture when no display is found. Window mode skips that
    // test and fails further down instead.
    _headless = _options.mode == DisplayMode::Headless ||
                (_options.mode == DisplayMode::Auto && !DisplayAvailable());
    if (_headless)
    {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        {
            Log::Error(Str("display: SDL did not start: ", SDL_GetError()));
            return false;
        }
        // Noted before the next steps, so the destructor stops the subsystem even if one of them
        // fails.
        _subsystems = SDL_INIT_EVENTS;
        // The same byte order as Capture reads, red first.
        _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (!_renderer)
        {
            Log::Error(Str("display: cannot make an offscreen picture of ", w, " x ", h, ": ", SDL_GetError()));
            return false;
        }
    }
    else
    {
        // A window asked for outright may be on a display that is still starting or busy: give it a
        // few seconds before giving up.
        int tries = _options.mode == DisplayMode::Window ? kDisplayTries : 1;
        // The loop ends at the first success and does not wait after the last try. Auto gets one
        // try, having just found a display.
        bool started = false;
        for (int i = 0; i < tries && !started; ++i)
        {
            started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            if (!started && i + 1 < tries)
                SDL_Delay(kDisplayRetryMillis);
        }
        if (!started)
        {
            Log::Error(Str("display: no display to open a window on: ", SDL_GetError()));
            return false;
        }
        _subsystems = SDL_INIT_VIDEO;
        // With high DPI allowed, the drawing area can have more pixels than the window's size
        // says, which is why UpdateSize asks for both.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (_options.fullScreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!_window)
        {
            Log::Error(Str("display: cannot open a window: ", SDL_GetError()));
            return false;
        }
        Uint32 vsync = _options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
        if (_options.software)
            // Else SDL shows the software picture through a GL texture.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        else
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Serves both the software option and a machine where the accelerated renderer could not
        // be made.
        if (!_renderer)
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer)
        {
            Log::Error(Str("display: cannot draw in the window: ", SDL_GetError()));
            return false;
        }
        // SDL reports a rate of 0 when it does not know it; the member then keeps its earlier
        // value. A failed display lookup gives a negative index, raised here to the first display.
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(_window), 0), &mode) == 0 &&
            mode.refresh_rate > 0)
            _refreshRate = mode.refresh_rate;
    }
    // Made before UpdateSize, which passes the viewport on to it.
    _input = std::make_shared<SdlInputDevice>();
    UpdateSize();
    // The option comes first, then the running engine's directory, then "content" relative to the
    // working directory.
    std::string content = _options.contentDir;
    if (content.empty())
        content = Engine::Exists() ? Engine::Current().ContentDir() : "content";
    _painter = std::make_unique<SdlPainter>(_renderer, content);
    Log::Info(Str("display: ", _headless ? "offscreen picture" : "window", " of ", _width, " x ", _height));
    return true;
}

// Comes after Open: without an input device or an open window, those parts are passed over.
void GameWindow::Attach(Engine& engine)
{
    _engine = &engine;
    if (_input)
        InputSystem::Get().SetDevice(std::make_unique<SharedDevice>(_input));
    // A headless window stays off the sound card. If the card does not open, the audio system
    // simply keeps the output it has.
    if (IsOpen() && !_headless && _options.audio && AudioSystem::Get())
        if (auto output = SdlAudioOutput::Open())
        {
            // Made before the move below, which empties `output`. The card itself stays where it
            // is, so the sink's reference holds.
            _soundtracks = std::make_unique<CardSoundtracks>(*output);
            AudioSystem::Get()->SetOutput(std::move(output));
            _soundAttached = true;
        }
    // Videos show their real pictures in the window and in its offscreen picture alike.
    if (VideoSystem* video = VideoSystem::Get())
    {
        auto decoder = std::make_unique<DecodedVideoOutput>();
        // Null when no card was attached.
        decoder->SetSoundSink(_soundtracks.get());
        // The video system owns the decoder. This plain pointer is for Frame and must be cleared
        // when the output is replaced.
        _video = decoder.get();
        video->SetOutput(std::move(decoder));
        _videoAttached = true;
    }
    // No real size equals zero, so UpdateSize is sure to tell this engine the resolution.
    _screenWidth = _screenHeight = 0;
    UpdateSize();
    // The window's option is where the game's setting starts; game code may switch it later.
    CameraSystem::Get().SetVSyncCount(_options.vsync ? 1 : 0);
    // The first frame measures its step from here, so loading before Attach does not count as game
    // time.
    _lastCounter = SDL_GetPerformanceCounter();
}

void GameWindow::FollowVSync()
{
    int wanted = CameraSystem::Get().VSyncCount();
    if (wanted == _vSyncCount)
        return;
    _vSyncCount = wanted;
    // SDL only hears on or off. A count of 2 reaches the screen through the time budget in Frame,
    // which grows with the count.
    if (_window && _renderer)
        SDL_RenderSetVSync(_renderer, wanted > 0 ? 1 : 0);
}

// Can be called again at no cost, as the first call clears _engine. The outputs are touched only
// if the attached engine is still the current one; otherwise only this window's own state is
// reset.
void GameWindow::Detach()
{
    if (_engine && Engine::Exists() && &Engine::Current() == _engine)
    {
        InputSystem::Get().SetDevice(nullptr);
        // Back to the silent output, which keeps the sources' positions.
        // The decoder goes before the sound card its soundtracks play on.
        if (_videoAttached && VideoSystem::Get())
            VideoSystem::Get()->SetOutput(nullptr);
        if (_soundAttached && AudioSystem::Get())
            AudioSystem::Get()->SetOutput(nullptr);
    }
    _soundAttached = false;
    _videoAttached = false;
    _video = nullptr;
    // Dropped after the decoder, which was given a plain pointer to it.
    _soundtracks.reset();
    _engine = nullptr;
}

void GameWindow::UpdateSize()
{
    if (_window)
    {
        int ww = 0, wh = 0;
        // The window's size is in the system's units and the output's in pixels, for example 800 x
        // 600 and 1600 x 1200 on a dense display. The input device gets both to place the pointer.
        SDL_GetWindowSize(_window, &ww, &wh);
        SDL_GetRendererOutputSize(_renderer, &_width, &_height);
        if (_input)
            _input->SetViewport(ww, wh, _width, _height);
    }
    else if (_surface)
    {
        _width = _surface->w;
        _height = _surface->h;
        if (_input)
            _input->SetViewport(_width, _height, _width, _height);
    }
    // CameraSystem is told only of a real change, and not before Attach has set the engine.
    if (_engine && Engine::Exists() && (_width != _screenWidth || _height != _screenHeight))
    {
        CameraSystem::Get().SetResolution(_width, _height, _options.fullScreen);
        _screenWidth = _width;
        _screenHeight = _height;
    }
}

void GameWindow::FollowRequestedResolution()
{
    // The game changes the resolution through Screen (its settings menu): the window follows.
    if (!_window || !_engine || !Engine::Exists())
        return;
    CameraSystem& cams = CameraSystem::Get();
    if (cams.ScreenWidth() == _screenWidth && cams.ScreenHeight() == _screenHeight &&
        cams.FullScreen() == _options.fullScreen)
        return;
    // Stored first, because UpdateSize passes this flag on to CameraSystem.
    _options.fullScreen = cams.FullScreen();
    SDL_SetWindowFullscreen(_window, _options.fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    if (!_options.fullScreen)
        SDL_SetWindowSize(_window, cams.ScreenWidth(), cams.ScreenHeight());
    // The system may grant another size than the one asked for. Say 800 x 600 is recorded, 4000 x
    // 3000 is asked for and the window stays at 800 x 600: without the reset UpdateSize would see
    // no change, CameraSystem would keep the refused size, and the request would be repeated each
    // frame.
    _screenWidth = _screenHeight = 0;
    UpdateSize();
}

void GameWindow::FollowCursorVisibility()
{
    // The game hides the pointer during its logo and cutscenes: so does the window.
    if (!_window || !Engine::Exists())
        return;
    bool visible = InputSystem::Get().CursorVisible();
    // SDL is called on a change only, not once a frame.
    if (visible != _cursorShown)
    {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        _cursorShown = visible;
    }
}

void GameWindow::FollowApplicationState(const SDL_Event& e)
{
    // A minimised window (or, on phones, the program sent to the background) is the system pausing
    // the game; the game hears each change once.
    bool focused = _focused, paused = _paused;
    // The two application events are tested first because they carry no window data. HandleEvent
    // passes only these and window events, so reading e.window in the later branches is valid.
    if (e.type == SDL_APP_WILLENTERBACKGROUND)
        paused = true;
    else if (e.type == SDL_APP_DIDENTERFOREGROUND)
        paused = false;
    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        focused = false;
    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        focused = true;
    else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        paused = true;
    else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
        paused = false;
    if (!_engine || !Engine::Exists())
        return;
    if (focused != _focused)
    {
        _focused = focused;
        Log::Info(Str("display: the window ", focused ? "has the focus again" : "lost the focus"));
        ApplicationNotices::Focus(focused);
    }
    if (paused != _paused)
    {
        _paused = paused;
        Log::Info(Str("display: the game is ", paused ? "paused by the system" : "resumed by the system"));
        ApplicationNotices::Pause(paused);
    }
}

void GameWindow::HandleEvent(const SDL_Event& e)
{
    // The chain picks the window's own reaction, at most one per event. Key repeats are left out
    // so that holding F3 switches the overlay once.
    if (e.type == SDL_QUIT)
        _quit = true;
    else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           e.window.event == SDL_WINDOWEVENT_RESIZED))
        UpdateSize();
    else if (e.type == SDL_WINDOWEVENT || e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND)
        FollowApplicationState(e);
    else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F3)
        _builder.SetDebugOverlay(!_builder.DebugOverlay());
    // Outside the chain: the input device sees the events handled above as well, F3 included.
    if (_input)
        _input->HandleEvent(e);
}

void GameWindow::PumpEvents()
{
    if (!IsOpen())
        return;
    SDL_Event e;
    // The queue is emptied even after a quit event; Frame looks at _quit afterwards.
    while (SDL_PollEvent(&e))
        HandleEvent(e);
}

void GameWindow::Draw()
{
    if (!IsOpen())
        return;
    char status[160];
    // These are the averages UpdateStats published last, so they describe earlier frames, not the
    // one being built.
    std::snprintf(status, sizeof status, "frame %llu   %.0f fps   logic %.2f ms   draw %.2f ms   present %.2f ms",
                  static_cast<unsigned long long>(_stats.frames), _stats.framesPerSecond, _stats.logicMs,
                  _stats.drawMs, _stats.presentMs);
    _builder.SetStatusLines({status, "F3: hide this overlay"});
    _builder.Build(_list, _width, _height);
    // The list counts y from the bottom and SDL from the top, hence the height.
    _painter->Paint(_list, _height);
}

// In a window this belongs between Draw and Present: SDL does not promise the contents of the back
// buffer once it has been presented.
ScreenCapture GameWindow::Capture() const
{
    if (!IsOpen() || _width <= 0 || _height <= 0)
        return {};
    // Four bytes a pixel: 640 x 480 takes 1,228,800 bytes in rows of 2560. The cast comes first so
    // that the product is not computed in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(_width) * _height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), _width * 4) != 0)
    {
        Log::Error(Str("display: cannot read the picture back: ", SDL_GetError()));
        return {};
    }
    return ScreenCapture(_width, _height, std::move(rgba));
}

bool GameWindow::SaveScreenshot(const std::string& path)
{
    ScreenCapture shot = Capture();
    if (shot.Empty())
        return false;
    _screenshotColours = shot.DistinctColors();
    // The surface borrows the pixels of `shot` without copying them, so `shot` must outlive it.
    // SDL wants a writable pointer, but saving only reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(shot.Rgba().data()), shot.Width(),
                                                        shot.Height(), 32, shot.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok)
        Log::Error(Str("display: cannot write the screenshot '", path, "': ", SDL_GetError()));
    else
        Log::Info(Str("display: screenshot written to '", path, "' (", _screenshotColours,
                      _screenshotColours == 1 ? " colour)" : " colours)"));
    if (s)
        SDL_FreeSurface(s);
    return ok;
}

// Frame compares for equality, so a frame number already passed gives no screenshot. 0 means the
// first frame, and an empty path means none.
void GameWindow::SetScreenshot(std::string path, uint64_t frame)
{
    _options.screenshotPath = std::move(path);
    _options.screenshotFrame = frame;
}

// The offscreen picture needs no presenting; it stays readable in its surface.
void GameWindow::Present()
{
    if (_window)
        SDL_RenderPresent(_renderer);
}

// One turn of the main loop; false tells the caller to stop.
bool GameWindow::Frame()
{
    if (!IsOpen() || !_engine || !Engine::Exists() || _quit)
        return false;
    uint64_t start = SDL_GetPerformanceCounter();
    // Before the step, so the game sees this frame's input. A quit found here ends the loop
    // without another step.
    PumpEvents();
    if (_quit)
        return false;
    FollowRequestedResolution();

    double step = _options.fixedFrameStep;
    // A fixed step wins; headless runs use the step the engine's clock already has, so they do not
    // depend on the machine's speed. A window uses real time within limits: 16.7 ms passes
    // unchanged, while a stall of 3 s counts as 0.25 s.
    if (step <= 0.0)
        step = _headless ? _engine->Clock().frameStep : std::clamp(Seconds(start - _lastCounter), 1e-4, 0.25);
    // Taken from the frame's start, so the next step also covers this frame's drawing and waiting.
    _lastCounter = start;
    _engine->Clock().frameStep = step;
    // An exception costs the rest of this step only: it is logged, the picture is still drawn and
    // the loop goes on.
    try
    {
        _engine->Step(1);
    }
    catch (const std::exception& ex)
    {
        Log::Error(Str("display: the frame stopped on an error: ", ex.what()));
    }
    uint64_t stepped = SDL_GetPerformanceCounter();
    if (_video)
        _video->EndFrame();
    // This and the vsync follow the step, so what the game switched in it takes effect in the same
    // frame.
    FollowCursorVisibility();
    FollowVSync();

    Draw();
    // Counted before the test below, so the first picture is frame 1. The screenshot comes before
    // Present, while the drawn pixels can still be read.
    ++_stats.frames;
    if (!_options.screenshotPath.empty() && _stats.frames == std::max<uint64_t>(_options.screenshotFrame, 1))
        SaveScreenshot(_options.screenshotPath);
    uint64_t drawn = SDL_GetPerformanceCounter();

    Present();
    if (_window && _vSyncCount > 0)
    {
        // Vsync does not hold every driver (virtual displays): keep to the display's rate anyway.
        double budget = _vSyncCount / _refreshRate, spent = Seconds(SDL_GetPerformanceCounter() - start);
        // SDL_Delay takes whole milliseconds, so less than one left is not worth a wait. With a
        // budget of 16.7 ms and 10 ms spent, it waits 6 ms.
        if (spent < budget - 0.001)
            SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    uint64_t end = SDL_GetPerformanceCounter();
    // The wait counts as present time, so the three parts add up to the whole frame and the frame
    // rate comes out right.
    UpdateStats(Seconds(stepped - start) * 1000.0, Seconds(drawn - stepped) * 1000.0, Seconds(end - drawn) * 1000.0);
    return !_quit;
}

// Sums the times and publishes averages about twice a second, which keeps the overlay's numbers
// readable.
void GameWindow::UpdateStats(double logicMs, double drawMs, double presentMs)
{
    _sumLogic += logicMs;
    _sumDraw += drawMs;
    _sumPresent += presentMs;
    _statsWindow += (logicMs + drawMs + presentMs) / 1000.0;
    ++_statsFrames;
    // The very first frame is published at once, since the rate is still 0. After that, 30 frames
    // adding up to 0.5 s give 30 / 0.5 = 60 fps, and 90 ms of logic among them gives 3 ms each.
    if (_statsWindow < 0.5 && _stats.framesPerSecond > 0.0)
        return;
    double n = static_cast<double>(_statsFrames);
    _stats.framesPerSecond = _statsWindow > 0.0 ? n / _statsWindow : 0.0;
    _stats.logicMs = _sumLogic / n;
    _stats.drawMs = _sumDraw / n;
    _stats.presentMs = _sumPresent / n;
    // Sums and count start over together; otherwise the next averages would mix two periods.
    _statsWindow = _sumLogic = _sumDraw = _sumPresent = 0.0;
    _statsFrames = 0;
}

} // namespace engine
