// "game monkey": random play on a scene from a seed, headless; fails on an error line or a player
// left busy with no input (see app/playthrough/Monkey.h).

#include <charconv>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "app/playthrough/Monkey.h"
#include "app/playthrough/PlaythroughRunner.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace
{

// Succeeds only if the whole text is an unsigned decimal number that fits in 64 bits: "12" passes,
// "12x" fails because parsing stops before the end, and "-5" fails at the sign. A failed call may
// still have written out ("12x" leaves 12 there), so use out only after true.
bool WholeNumber(const std::string& text, uint64_t& out)
{
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

// What the runner prints for each random step is dropped; the monkey reports on its own.
class NullBuffer : public std::streambuf
{
protected:
    // Returning c instead of the end-of-file value tells the stream that the character was taken;
    // the base class's overflow would report failure and put the stream in a bad state.
    int overflow(int c) override { return c; }
};

// Returns 2 for bad arguments, 1 if the scene does not load or the monkey's run fails, and 0 if
// the run is ok.
int Monkey(const app::AppOptions& options, const std::vector<std::string>& args)
{
    std::string sceneName;
    uint64_t seed = 1;
    uint64_t frames = 3000;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // An option that comes last without its value fails its own test and falls through to the
        // error branch, as does a frame count of 0 or of 100000000 and more.
        if (args[i] == "--scene" && i + 1 < args.size())
            sceneName = args[++i];
        else if (args[i] == "--seed" && i + 1 < args.size() && WholeNumber(args[i + 1], seed))
            ++i;
        else if (args[i] == "--frames" && i + 1 < args.size() && WholeNumber(args[i + 1], frames) && frames > 0 &&
                 frames < 100000000)
            ++i;
        else
        {
            std::cerr << "monkey: unknown or incomplete argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (sceneName.empty())
    {
        std::cerr << "monkey: name a scene with --scene NAME\n";
        return 2;
    }
    engine::Log::SetEchoToStderr(false);
    engine::EngineConfig config;
    config.contentDir = options.contentDir;
    // The same seed goes to the engine and to the monkey below, so --seed sets both.
    config.randomSeed = seed;
    engine::Engine engine(config);
    if (!engine.Scenes().LoadSceneNow(sceneName, engine::LoadSceneMode::Single))
    {
        std::cerr << "monkey: scene '" << sceneName << "' could not be loaded\n";
        return 1;
    }
    // Declared before the stream that points to it, and the stream before the runner that writes
    // to it, so each is destroyed after its user.
    NullBuffer drop;
    std::ostream quiet(&drop);
    playthrough::Runner runner(engine, quiet);
    playthrough::Monkey monkey(engine, seed);
    // The cast cannot overflow: parsing has kept frames below 100000000, which fits even a 32-bit
    // long.
    playthrough::MonkeyResult result = monkey.Run(runner, static_cast<long>(frames));
    std::cout << "monkey on '" << sceneName << "', seed " << seed << ": " << result.actions << " actions, "
              << result.frames << " frames, " << engine.Clock().time << " s of game time: "
              << (result.ok ? "ok" : "FAIL") << "\n";
    if (!result.ok)
        std::cout << result.message << "\n";
    return result.ok ? 0 : 1;
}

const app::AppCommand command("monkey", "--scene NAME [--seed N] [--frames N]   random taps, drags, keys and waits on a "
                                        "scene, headless; fails on an error line or a player stuck busy",
                              Monkey);

} // namespace
