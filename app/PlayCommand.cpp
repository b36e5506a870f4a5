// "game play": plays playthrough scripts one after the other in one run, headless, and reports each
// step.

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "app/playthrough/FrameTimings.h"
#include "app/playthrough/PlaythroughRunner.h"
#include "app/playthrough/SaveCheck.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalGamesService.h"
#include "persistence/save/SaveLoadMenu.h"
#include "engine/scene/SceneManager.h"

namespace
{

// True only when the entire text is digits and the value fits in 64 bits. "7" gives 7; "7a", "-7"
// and an empty text are refused. On "7a" out already holds 7, so callers must test the result
// before they use the number.
bool WholeNumber(const std::string& text, uint64_t& out)
{
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

// Returns 2 when the arguments or scripts cannot be used, 1 when a scene, a start point, a step or
// the save check fails, and 0 otherwise. All scripts are read and checked before an engine exists,
// so a typing error costs no play time.
int Play(const app::AppOptions& options, const std::vector<std::string>& args)
{
    std::vector<std::string> paths;
    std::string sceneName;
    bool quiet = false;
    bool seeded = false;
    uint64_t seed = 0;
    // -1 stands for "not given", because 0 is a slot that --from-slot accepts.
    int fromSlot = -1;
    bool checkSaves = false;
    unsigned checkJobs = 0;
    bool timings = false;
    int refusedSignIns = 0;
    // For both restart options 0 means "not given"; the parser takes values from 1 to 999, so the
    // two cannot be confused and the tests below can treat them as flags.
    int stopAtRestart = 0;
    int continueAtRestart = 0;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // Numbers are parsed into this scratch value and copied to their option only after the
        // range check, so an out-of-range number leaves the option alone and ends in the error
        // branch.
        uint64_t n = 0;
        if (args[i] == "--scene" && i + 1 < args.size())
            sceneName = args[++i];
        else if (args[i] == "--quiet")
            quiet = true;
        else if (args[i] == "--check-saves")
            checkSaves = true;
        else if (args[i] == "--check-jobs" && i + 1 < args.size() && WholeNumber(args[i + 1], n) && n >= 1 &&
                 n < 1000)
        {
            checkJobs = static_cast<unsigned>(n);
            ++i;
        }
        else if (args[i] == "--timings")
            timings = true;
        else if (args[i] == "--seed" && i + 1 < args.size() && WholeNumber(args[i + 1], n))
        {
            seeded = true;
            seed = n;
            ++i;
        }
        else if (args[i] == "--from-slot" && i + 1 < args.size() && WholeNumber(args[i + 1], n) && n < 1000)
        {
            fromSlot = static_cast<int>(n);
            ++i;
        }
        else if ((args[i] == "--stop-at-restart" || args[i] == "--continue-at-restart") && i + 1 < args.size() &&
                 WholeNumber(args[i + 1], n) && n >= 1 && n < 1000)
        {
            (args[i] == "--stop-at-restart" ? stopAtRestart : continueAtRestart) = static_cast<int>(n);
            ++i;
        }
        else if (args[i] == "--refuse-sign-in" && i + 1 < args.size() && WholeNumber(args[i + 1], n) && n < 1000)
        {
            refusedSignIns = static_cast<int>(n);
            ++i;
        }
        else if (!args[i].empty() && args[i][0] != '-')
            paths.push_back(args[i]);
        else
        {
            std::cerr << "play: unknown or incomplete argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (paths.empty())
    {
        std::cerr << "play: name a script, for example content/playthroughs/CoreTest.play\n";
        return 2;
    }
    std::vector<playthrough::Script> scripts;
    for (const std::string& path : paths)
    {
        // Two kinds of failure are kept apart: no script at all ends the command at once, while a
        // script with unreadable lines is kept so that the lines of all scripts can be reported
        // together.
        std::string error;
        auto script = playthrough::LoadScript(path, error);
        if (!script)
        {
            std::cerr << "play: " << error << "\n";
            return 2;
        }
        scripts.push_back(std::move(*script));
    }
    // Nothing runs while any script of the run has lines that cannot be read.
    bool unreadable = false;
    for (const playthrough::Script& script : scripts)
        for (const std::string& e : script.errors)
        {
            std::cerr << "play: " << e << "\n";
            unreadable = true;
        }
    if (unreadable)
        return 2;
    // The continued run begins at its restart point, so a stop has to lie beyond it: continuing at
    // 2 and stopping at 3 is accepted, 3 and 3 is refused. Without --stop-at-restart the first
    // operand is 0 and the test is skipped.
    if (stopAtRestart && stopAtRestart <= continueAtRestart)
    {
        std::cerr << "play: --stop-at-restart must come after --continue-at-restart\n";
        return 2;
    }
    if (fromSlot >= 0 && continueAtRestart)
    {
        std::cerr << "play: --from-slot and --continue-at-restart both choose the save to start from\n";
        return 2;
    }
    // A continued run starts where a restarted program does: at the main menu, which offers the
    // newest save. The command line's scene wins over the first script's own.
    if (continueAtRestart && sceneName.empty())
        sceneName = "MainMenu";
    else if (sceneName.empty())
        sceneName = scripts.front().scene;
    else
        scripts.front().scene.clear();
    // Only a first script without a scene can get here empty; a continued run has been given
    // "MainMenu" by now.
    if (sceneName.empty())
    {
        std::cerr << "play: the first script names no scene (scene \"Name\") and --scene was not given\n";
        return 2;
    }
    // The game's own log lines are part of what a playthrough shows; --quiet keeps only the steps.
    engine::Log::SetEchoToStderr(!quiet);
    // Lives outside the engine's block below, because Verify runs after that engine is destroyed.
    std::optional<playthrough::SaveCheck> saveCheck;
    if (checkSaves)
    {
        saveCheck.emplace();
        saveCheck->Workers = checkJobs;
    }
    bool ok = true;
    {
        // The block bounds the engine's life: the engine, the runner and the log sink are gone at
        // its closing brace, before the saves are verified.
        engine::EngineConfig config;
        config.contentDir = options.contentDir;
        // Without --seed the config keeps its own default; a separate flag is needed because 0 is
        // a valid seed.
        if (seeded)
            config.randomSeed = seed;
        engine::Engine engine(config);
        // Set before the scene loads, so the count is in place for a sign-in made during loading.
        // Without the option it is set to 0.
        engine::LocalGamesService::Get().RefuseSignIns(refusedSignIns);
        engine::Scene* scene = engine.Scenes().LoadSceneNow(sceneName, engine::LoadSceneMode::Single);
        if (!scene)
        {
            std::cerr << "play: scene '" << sceneName << "' could not be loaded\n";
            return 1;
        }
        playthrough::Runner runner(engine, std::cout);
        // The slot is started on top of the loaded scene and before any script step, so the first
        // script plays from the saved state.
        if (fromSlot >= 0)
        {
            std::string failure;
            if (!runner.StartFromSlot(fromSlot, failure))
            {
                std::cout << "failed to start from slot " << fromSlot << ": " << failure << "\n";
                return 1;
            }
            std::cout << "started from slot " << fromSlot << "\n";
        }
        // Each frame's time, by the scene it played in and by what it did besides playing.
        playthrough::FrameTimings frameTimes;
        // Raised by the log sink and read by the frame callback, both of which hold it by
        // reference. It is declared before the sink's guard so that the guard removes the sink
        // before the counter goes away.
        int autosaves = 0;
        // Takes the sink off the log on every way out of the block, including the early return
        // when continuing at a restart point fails. An id of 0 means no sink was added.
        struct SinkGuard
        {
            int id = 0;
            ~SinkGuard()
            {
                if (id)
                    engine::Log::RemoveSink(id);
            }
        } autosaveSink;
        if (timings)
        {
            autosaveSink.id = engine::Log::AddSink(
                [&](const engine::LogLine& line)
                {
                    // Searching backwards from position 0 can match only at the start, so this is
                    // a prefix test. The count depends on this exact log text; if the wording of
                    // the line changes, autosave frames are no longer told apart.
                    if (line.text.rfind("SaveLoadMenu: autosave ", 0) == 0)
                        ++autosaves;
                });
            // What the previous frame saw: scene handle, checkpoint count and autosave count. The
            // checkpoint count starts at its present value, so checkpoints made before the first
            // timed frame are not charged to it; -1 marks that there is no earlier scene to
            // compare with.
            auto last = std::make_shared<std::tuple<int, int, int>>(-1, SaveLoadMenu::CheckpointCount(), 0);
            runner.AfterFrame = [&, last](double seconds)
            {
                engine::Scene* active = engine.Scenes().GetActiveScene();
                int handle = active ? active->Handle() : -1;
                // The names are references into the shared tuple, so the assignments below are
                // remembered for the next frame.
                auto& [lastScene, lastCheckpoints, lastAutosaves] = *last;
                using Cause = playthrough::FrameTimings::Cause;
                Cause cause = Cause::None;
                // A frame gets one cause, the first that matches. If the handle goes from 3 to 4
                // while the autosave count goes from 0 to 1, the frame counts as a scene load.
                if (lastScene != -1 && handle != lastScene)
                    cause = Cause::SceneLoad;
                else if (autosaves != lastAutosaves)
                    cause = Cause::Autosave;
                else if (SaveLoadMenu::CheckpointCount() != lastCheckpoints)
                    cause = Cause::Checkpoint;
                // All three are updated whatever the cause was; otherwise an autosave hidden
                // behind a scene load would be charged to the next frame as well.
                lastScene = handle;
                lastCheckpoints = SaveLoadMenu::CheckpointCount();
                lastAutosaves = autosaves;
                frameTimes.Add(active ? active->Name() : std::string("(none)"), seconds, cause);
            };
        }
        runner.StopAtRestartPoint(stopAtRestart);
        if (continueAtRestart)
        {
            std::string failure;
            if (!runner.ContinueAtRestartPoint(continueAtRestart, failure))
            {
                std::cout << "failed to continue at restart point " << continueAtRestart << ": " << failure << "\n";
                return 1;
            }
            std::cout << "continued from the main menu, for restart point " << continueAtRestart << "\n";
        }
        bool stopped = false;
        // The scripts share one engine and runner, so each starts in the state its predecessor
        // left. The first failed step result or a reached stop point ends the loop.
        for (size_t i = 0; ok && !stopped && i < scripts.size(); ++i)
        {
            if (i == 0)
                std::cout << "playing " << scripts[i].name << " in scene '" << sceneName << "'\n";
            else
                std::cout << "playing " << scripts[i].name << " after " << scripts[i - 1].name << "\n";
            playthrough::RunResult result = runner.Run(scripts[i]);
            ok = result.ok;
            stopped = result.stopped;
        }
        // A run that plays to its end without reaching the requested stop point counts as failed,
        // so a restart number that is too high does not pass unnoticed. After a failed script this
        // message is left out.
        if (ok && stopAtRestart && !stopped)
        {
            std::cout << "the run ended before restart point " << stopAtRestart << "\n";
            ok = false;
        }
        if (timings)
        {
            // The callback refers to locals that are destroyed before the runner, so it is
            // detached first. The table is printed for failed runs too.
            runner.AfterFrame = nullptr;
            frameTimes.Print(std::cout);
        }
    }
    // Each checkpoint is restored into an engine of its own, once the playthrough's is gone.
    if (ok && saveCheck)
        ok = saveCheck->Verify(options.contentDir, std::cout);
    return ok ? 0 : 1;
}

const app::AppCommand command("play",
                              "SCRIPT... [--scene NAME] [--seed N] [--from-slot N] [--check-saves [--check-jobs N]] [--refuse-sign-in N] "
                              "[--stop-at-restart N] [--continue-at-restart N] [--timings] [--quiet]   play playthrough scripts one after "
                              "the other, headless",
                              Play);

} // namespace
