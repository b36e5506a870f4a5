// "game window": opens a scene in a window (or, without a display, on an offscreen picture) and
// plays it with the mouse, touch screen and keyboard until the window closes or the frames run out.

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerShell.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Edge.h"
#include "core/movement/ScreenFader.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/backend/FramePainters.h"
#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlInputDevice.h"
#include "engine/backend/WorldView.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "frontend/cutscenes/FadeInOut.h"

namespace
{

// ---- what the game adds to the picture ----

constexpr int kEdgeSegments = 24;
// Red, green, blue and alpha, each from 0 to 1. The vertices share the edges' colour, thinned to
// an alpha of 0.4 where CanStayOn is false.
const engine::Color kEdgeColor{1.0f, 0.55f, 0.1f, 0.9f};
const engine::Color kPlayerEdgeColor{1.0f, 0.2f, 0.2f, 1.0f};
const engine::Color kPathColor{0.3f, 0.6f, 1.0f, 1.0f};

engine::Vector2 OnScreen(const engine::PaintContext& ctx, engine::Vector3 world) { return ctx.view.ToScreen(world); }

// The fader darkens everything drawn before it.
void DrawFader(engine::PaintContext& ctx)
{
    // The cast gives null both when there is no fader and when the current one is of another
    // class; in either case, and at an alpha of 0, nothing is added to the picture.
    auto* fader = dynamic_cast<FadeInOut*>(ScreenFader::Current());
    if (!fader || fader->Alpha <= 0.0f)
        return;
    ctx.list.SetOwner(fader->GetGameObject()->Path());
    // The box is given as x, y, width and height in pixels, so it covers the whole picture.
    // Nothing here keeps the fader's own alpha within 1, hence the cap.
    ctx.list.Fill(engine::DrawList::Box({0.0f, 0.0f, static_cast<float>(ctx.width), static_cast<float>(ctx.height)}),
                  engine::Color::Black().WithAlpha(std::min(fader->Alpha, 1.0f)));
    // The owner is cleared again so that what is drawn next is not credited to the fader;
    // ReportPicture goes by these owners to tell which buttons were drawn.
    ctx.list.SetOwner({});
}

// Every walk graph: its edges along their curves (the player's edge in red) and its vertices with
// their indices.
void DrawWalkGraphs(engine::PaintContext& ctx)
{
    // One buffer serves all edges of all graphs and is cleared for each edge, which avoids an
    // allocation per edge in every frame.
    std::vector<engine::Vector2> points;
    for (VerticeMovementMap* map : engine::FindObjectsOfType<VerticeMovementMap>())
    {
        for (int e = 0; e < static_cast<int>(map->Edges.Length()); ++e)
        {
            // A missing edge or one without a curve is passed over, but e still counts it, so the
            // comparison with CurrentPlayerEdge stays right for the edges after it.
            Edge* edge = map->EdgeAt(e);
            if (!edge || !edge->Line)
                continue;
            points.clear();
            // Both ends are included: 24 segments need 25 points, with parameters from 0 to 1, and
            // i = 12 gives 0.5. The cast to float comes before the division, which would otherwise
            // give 0 for all but the last point.
            for (int i = 0; i <= kEdgeSegments; ++i)
                points.push_back(OnScreen(ctx, edge->Line->GetPoint(static_cast<float>(i) / kEdgeSegments)));
            bool players = e == map->CurrentPlayerEdge;
            ctx.list.Polyline(points, players ? kPlayerEdgeColor : kEdgeColor, false, players ? 3.0f : 2.0f);
        }
        for (int v = 0; v < map->VerticeCount(); ++v)
            if (Vertice* vertice = map->VerticeAt(v))
            {
                // The vertices come after the graph's edges in the list. A box starts at its
                // corner, so taking 4 pixels off x and y centres the 8-pixel square on the vertex.
                engine::Vector2 p = OnScreen(ctx, vertice->GetTransform()->position());
                engine::Color c = vertice->CanStayOn ? kEdgeColor : kEdgeColor.WithAlpha(0.4f);
                ctx.list.Fill(engine::DrawList::Box({p.x - 4.0f, p.y - 4.0f, 8.0f, 8.0f}), c);
                // The number in the label is the vertex's index in its map, the same numbering
                // that --report uses for the player's vertex.
                ctx.list.Label(p + engine::Vector2{6.0f, 6.0f}, engine::Str(map->GetGameObject()->Name(), " ", v), 11.0f,
                               c);
            }
    }
}

// Where the player is and the vertices still ahead of it.
void DrawPlayerPath(engine::PaintContext& ctx)
{
    PlayerCharacter* player = PlayerCharacter::Peek();
    if (!player)
        return;
    // Without an active body the player object's own transform gives the position.
    PlayerShell* body = player->ActiveBody();
    engine::Transform* t = body ? body->GetTransform() : player->GetTransform();
    if (!t)
        return;
    engine::Vector2 at = OnScreen(ctx, t->position());
    for (VerticeMovementMap* map : engine::FindObjectsOfType<VerticeMovementMap>())
    {
        // The line starts at the player and goes on through CurrentFollow in its order. A map with
        // nothing to follow leaves just the starting point and is skipped below; two vertices
        // ahead give three points and so two segments.
        std::vector<engine::Vector2> points{at};
        for (int v : map->CurrentFollow.Items())
            if (Vertice* vertice = map->VerticeAt(v))
                points.push_back(OnScreen(ctx, vertice->GetTransform()->position()));
        if (points.size() < 2)
            continue;
        ctx.list.Polyline(points, kPathColor, false, 3.0f);
        engine::Vector2 end = points.back();
        // The larger square, 14 pixels wide, marks the last vertex of the path; the player's own
        // square is 12.
        ctx.list.Outline(engine::DrawList::Box({end.x - 7.0f, end.y - 7.0f, 14.0f, 14.0f}), kPathColor, 2.0f);
    }
    // The player's square and state are drawn once, after the maps, and also when no map has a
    // path.
    ctx.list.Outline(engine::DrawList::Box({at.x - 6.0f, at.y - 6.0f, 12.0f, 12.0f}), kPathColor, 2.0f);
    ctx.list.Label(at + engine::Vector2{8.0f, -8.0f}, engine::Str("player: ", engine::EnumName(player->CurrentStateID())),
                   12.0f, kPathColor, {0.0f, 1.0f});
}

// These objects have no other use than their construction at program start, which registers the
// painters with their layers; nothing in this file calls the three functions directly.
const engine::FramePainters::Registrar fader(engine::PaintLayer::Screen, DrawFader);
const engine::FramePainters::Registrar walkGraphs(engine::PaintLayer::Debug, DrawWalkGraphs);
const engine::FramePainters::Registrar playerPath(engine::PaintLayer::Debug, DrawPlayerPath);

// ---- the command ----

const char* const kUsage = "[--scene NAME (default: the first scene)] [--window | --headless] [options]   play a scene in a window";

// Printed to the standard output for --help, and to the error output after a message about wrong
// arguments. The defaults are repeated here as text, such as the 600 headless frames set in
// Window(), so a change to one needs a change to the other.
const char* const kHelp = R"(game window: plays a scene in a window, with the mouse (or touch) and the keyboard.

  --scene NAME            the scene to open (default: the game's first scene, "Splash")
  --window                open a window; fails without a display
  --headless              no window: draw into an offscreen picture (the default without a display)
  --size WxH              the window's size in pixels (default: 1280x720)
  --fullscreen            cover the whole display
  --frames N              stop after N frames (default: until the window closes; headless: 600)
  --screenshot FILE       write the picture of one frame to FILE (PNG)
  --screenshot-frame N    the frame to write (default: the last one with --frames, else 60)
  --debug                 start with the debug overlay shown (F3 shows and hides it)
  --software              draw with SDL's software renderer (no GL driver needed)
  --no-vsync              do not wait for the display's refresh between frames
  --fixed-step            advance game time by the engine's fixed step every frame
  --no-sound              keep the sound card closed
  --tap X,Y@N             at frame N, a left click at world point (X, Y), put into SDL's event
                          queue as the mouse would (repeatable; for tests and demonstrations)
  --focus-loss N          at frame N the window loses the focus, as when the player switches away
  --report                print the player's state, walk graph vertex and inventory, the buttons
                          drawn and the videos playing at the end
  --help                  this text

Keys: Escape is the back key, Space is Space, F3 toggles the debug overlay.
)";

bool ParseCount(const std::string& text, long& out)
{
    // The whole text has to be the number: from_chars stops at the first character that does not
    // fit, and p == end then refuses "30x". Empty text, a leading space or plus sign and a number
    // too large for long fail as well. Zero passes, so callers that count from 1 test for that
    // themselves. A refused negative number has already been stored in out, which is therefore
    // only good after true.
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= 0;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    // The text is split at the first small x: "1280x720" gives 1280 and 720, while "x720" fails on
    // its empty first half.
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h))
        return false;
    // Each side must lie between 1 and 16384, which also makes the casts from long to int below
    // lossless.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    // Written only once both numbers have passed, so a refused size leaves the caller's width and
    // height as they were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// One click asked for with --tap: a point in world units, not pixels, and the frame of its press,
// counted from 1 like the loop in Window().
struct Tap
{
    engine::Vector2 world;
    long frame = 0;
};

// "X,Y@N"
bool ParseTap(const std::string& text, Tap& tap)
{
    // In "-3,-2@30" the comma is at 2 and the at sign at 5, so x is read from 0 to 2, y from 3 to
    // 5 and the frame from 6 on. An at sign before the comma is refused, since y's range would run
    // backwards.
    size_t comma = text.find(','), at = text.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma)
        return false;
    const char* begin = text.data();
    auto [px, ex] = std::from_chars(begin, begin + comma, tap.world.x);
    auto [py, ey] = std::from_chars(begin + comma + 1, begin + at, tap.world.y);
    // Each number must fill its range to the last character. Frame 0 is refused because the frame
    // loop starts at 1 and would never reach it. On failure tap may be partly filled, and Parse
    // then drops it.
    return ex == std::errc() && px == begin + comma && ey == std::errc() && py == begin + at &&
           ParseCount(text.substr(at + 1), tap.frame) && tap.frame >= 1;
}

// What the arguments ask for, with the defaults for what they leave out. The optional fields keep
// "not given" apart from a number, because their defaults depend on the window and on each other
// and are settled later in Window().
struct Settings
{
    std::string scene; // empty: the game's first scene
    engine::WindowOptions window;
    std::optional<long> frames;
    std::optional<long> screenshotFrame;
    std::vector<Tap> taps;
    std::optional<long> focusLoss;
    bool report = false;
    bool help = false;
};

// Empty on success, else what is wrong with the arguments.
std::string Parse(const std::vector<std::string>& args, Settings& s)
{
    // Arguments are applied from left to right, so the last of two conflicting options wins, as
    // with --window and --headless; only --tap adds up. --help does not end the loop, so a wrong
    // argument after it is still reported.
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i past it, so the loop does not read it as
        // an option too. A leading dash is no obstacle, which --tap needs for negative
        // coordinates. Returns false at the end of the list.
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
        else if (a == "--no-vsync")
            s.window.vsync = false;
        else if (a == "--fixed-step")
            s.window.fixedFrameStep = engine::EngineConfig{}.frameStep;
        else if (a == "--no-sound")
            s.window.audio = false;
        else if (a == "--report")
            s.report = true;
        else if (a == "--tap")
        {
            Tap tap;
            if (!value(v) || !ParseTap(v, tap))
                return "--tap needs X,Y@FRAME, for example -3,-2@30";
            s.taps.push_back(tap);
        }
        else if (a == "--focus-loss")
        {
            if (!value(v) || !ParseCount(v, n) || n < 1)
                return "--focus-loss needs a frame number from 1";
            s.focusLoss = n;
        }
        else if (a == "--scene")
        {
            // An empty name is refused because Window() takes an empty scene to mean that none was
            // given.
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
            // Zero is accepted here, unlike in the options that name a frame: it plays without a
            // limit, even headless, where leaving --frames out means 600.
            if (!value(v) || !ParseCount(v, n))
                return "--frames needs a number of frames";
            s.frames = n;
        }
        else if (a == "--screenshot")
        {
            // An empty path is refused because Window() reads it as no screenshot wanted.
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

// The taps due before frame `frame`: the press goes in on its frame, the release one frame later.
void PushTaps(const std::vector<Tap>& taps, long frame, const engine::GameWindow& window)
{
    for (const Tap& tap : taps)
    {
        // A tap at frame 30 passes this test at 30 for its press and at 31 for its release. If the
        // run stops after frame 30, the release is never pushed.
        if (tap.frame != frame && tap.frame + 1 != frame)
            continue;
        // The pixel is worked out afresh for the press and for the release, so the two can differ
        // if the view moves in between. ToScreen counts from the bottom: in a window 720 high, a y
        // of 700 becomes row 20.
        engine::Vector2 px = engine::WorldView::Main(window.Width(), window.Height()).ToScreen({tap.world.x, tap.world.y, 0});
        // Window rows count from the top.
        int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(window.Height() - px.y));
        if (tap.frame == frame)
        {
            // The motion goes first, so the pointer is already at the point when the button goes
            // down.
            engine::SdlInputDevice::PushMouse(SDL_MOUSEMOTION, x, y);
            engine::SdlInputDevice::PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        }
        else
            engine::SdlInputDevice::PushMouse(SDL_MOUSEBUTTONUP, x, y);
    }
}

// What the window's user would see of the interface and the videos.
void ReportPicture(const engine::DrawList& frame)
{
    std::vector<std::string> drawn, hidden;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
    {
        std::string path = button->GetGameObject()->Path();
        // A button counts as drawn when a command of the frame belongs to it or to an object below
        // it. With the path "Menu/Play", the owner "Menu/Play/Label" matches, but "Menu/PlayAgain"
        // does not, thanks to the added slash.
        bool shown = std::any_of(frame.Commands().begin(), frame.Commands().end(), [&](const engine::DrawCommand& c) {
            return c.owner == path || c.owner.rfind(path + "/", 0) == 0;
        });
        (shown ? drawn : hidden).push_back(button->GetGameObject()->Name());
    }
    auto list = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names)
            out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    // Each button went into exactly one of the two lists, so their sizes add up to the total; only
    // the drawn ones are named.
    std::cout << "buttons drawn: " << drawn.size() << " of " << drawn.size() + hidden.size()
              << (drawn.empty() ? "" : " (" + list(drawn) + ")") << "\n";
    for (engine::VideoPlayer* player : engine::FindObjectsOfType<engine::VideoPlayer>())
    {
        // A player without a clip prints an empty name, and a missing target or one without pixels
        // counts as "no pictures".
        const auto& target = player->targetTexture();
        std::cout << "video '" << (player->clip() ? player->clip()->Name() : std::string()) << "' on '"
                  << player->GetGameObject()->Name() << "': " << (player->isPlaying() ? "playing" : "not playing")
                  << ", frame " << player->frame() << ", "
                  << (target && target->Pixels() ? "decoded pictures" : "no pictures") << "\n";
    }
}

void Report()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player)
    {
        std::cout << "player: none in the scene\n";
        return;
    }
    std::cout << "player: " << engine::EnumName(player->CurrentStateID()) << ", "
              << engine::EnumName(player->CurrentPlayerState()) << "\n";
    for (VerticeMovementMap* map : engine::FindObjectsOfType<VerticeMovementMap>())
        std::cout << "walk graph " << map->GetGameObject()->Name() << ": vertex " << map->CurrentPlayerVertice
                  << ", edge " << map->CurrentPlayerEdge << "\n";
    // Empty entries are skipped, so a missing inventory and one with nothing but empty entries
    // both print "empty".
    std::string items;
    if (player->PlayerInventory)
        for (const InventoryObjectRef& item : player->PlayerInventory->InventoryObjects)
            if (item)
                items += (items.empty() ? "" : ", ") + item->Key;
    std::cout << "inventory: " << (items.empty() ? "empty" : items) << "\n";
}

// Returns 2 for wrong arguments, 1 when no picture can be made or the scene does not load, and 0
// otherwise. Errors logged during play do not change the result; they are only counted in the last
// line.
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

    // The sink holds references to these two counters, so it has to be removed before they go out
    // of scope. It is added before the engine is built and removed after the engine is gone, so
    // messages from start-up and shutdown count too.
    size_t warnings = 0, errors = 0;
    int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        warnings += line.level == engine::LogLevel::Warning;
        errors += line.level == engine::LogLevel::Error;
    });
    // Failures below set status instead of returning, so the sink is still removed and the counts
    // still printed. The inner block destroys the window first and then the engine.
    int status = 0;
    {
        engine::EngineConfig config;
        config.contentDir = options.contentDir;
        engine::Engine engine(config);
        // The window gets the directory from the engine rather than from the options, so both use
        // the same one.
        s.window.contentDir = engine.ContentDir();

        engine::GameWindow window(s.window);
        if (!window.Open())
        {
            std::cerr << "window: no window and no offscreen picture could be made (see the log)\n";
            status = 1;
        }
        else
        {
            // Zero stands for no limit. Headless there is no window to close, so a run without
            // --frames gets 600.
            long frames = s.frames.value_or(window.IsHeadless() ? 600 : 0);
            // A frame named in the arguments comes first, then the last frame of a limited run,
            // then 60: --frames 200 alone gives 200, and an unlimited run gives 60.
            if (!s.window.screenshotPath.empty())
                window.SetScreenshot(s.window.screenshotPath,
                                     static_cast<uint64_t>(s.screenshotFrame.value_or(frames > 0 ? frames : 60)));
            window.Attach(engine);
            // In a window the privacy link opens the system's browser; headless it is only logged.
            if (!window.IsHeadless())
                engine::Application::Get().SetUrlOpener([](const std::string& url) {
                    // SDL_OpenURL returns 0 on success. A failure becomes a warning, which the
                    // sink counts, and play goes on.
                    if (SDL_OpenURL(url.c_str()) != 0)
                        engine::Log::Warning(engine::Str("the web page ", url, " could not be opened: ", SDL_GetError()));
                });
            // Filled in before loading, so that the error message below names the scene that was
            // tried.
            if (s.scene.empty())
                s.scene = engine::Application::Get().FirstScene();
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
                // Frames count from 1, as in --tap and --focus-loss. Input is pushed before
                // Frame() so that it is waiting in the queue when that frame runs, and a request
                // to quit is looked at once the frame has returned.
                for (long next = 1; frames <= 0 || next <= frames; ++next)
                {
                    PushTaps(s.taps, next, window);
                    if (s.focusLoss && *s.focusLoss == next)
                    {
                        // Zeroed first, so the fields not set here hold no garbage. SDL copies the
                        // event into its queue, so this local may go out of scope straight after
                        // the push.
                        SDL_Event lost{};
                        lost.type = SDL_WINDOWEVENT;
                        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                        SDL_PushEvent(&lost);
                    }
                    if (!window.Frame() || engine::Application::Get().QuitRequested())
                        break;
                }
                const engine::FrameStats& st = window.Stats();
                // snprintf cuts the text off at the buffer's size rather than writing past it. The
                // cast makes the frame count fit %llu whatever its own integer type is.
                char line[200];
                std::snprintf(line, sizeof line,
                              "played %llu frames, %.1f s of game time; %.0f fps, logic %.2f ms, drawing %.2f ms, "
                              "showing %.2f ms a frame\n",
                              static_cast<unsigned long long>(st.frames), engine.Clock().time, st.framesPerSecond,
                              st.logicMs, st.drawMs, st.presentMs);
                std::cout << line;
                // A colour count of 0 is reported as a picture not written.
                if (!s.window.screenshotPath.empty())
                    std::cout << "screenshot '" << s.window.screenshotPath << "': "
                              << (window.ScreenshotColours() ? std::to_string(window.ScreenshotColours()) + " colours"
                                                             : std::string("not written"))
                              << "\n";
                if (s.report)
                {
                    // Both reports search the live objects, so they have to run while the engine
                    // and its scene still exist.
                    Report();
                    ReportPicture(window.LastFrame());
                }
            }
            // Pairs with Attach and runs whether or not the scene loaded, before the window and
            // the engine are destroyed.
            window.Detach();
        }
    }
    engine::Log::RemoveSink(sink);
    std::cout << "log: " << warnings << " warnings, " << errors << " errors\n";
    return status;
}

const app::AppCommand command("window", kUsage, Window);

} // namespace
