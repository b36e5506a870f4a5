// "game run": loads a scene and steps the frame loop headless, then reports what happened.

#include <iostream>
#include <string>

#include "app/AppCommand.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace
{

// Returns 2 for bad arguments and 1 when the scene does not load. Logged warnings and errors are
// counted and printed but do not change the result.
int Run(const app::AppOptions& options, const std::vector<std::string>& args)
{
    std::string sceneName;
    long frames = 300;
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--scene" && i + 1 < args.size())
            sceneName = args[++i];
        else if (args[i] == "--frames" && i + 1 < args.size())
        {
            // std::stol throws both for text that does not start with a number and for a number
            // too large for long; both end here.
            try
            {
                frames = std::stol(args[++i]);
            }
            catch (const std::exception&)
            {
                std::cerr << "run: --frames needs a number\n";
                return 2;
            }
        }
        else
        {
            std::cerr << "run: unknown argument '" << args[i] << "'\n";
            return 2;
        }
    }
    // A negative count acts like 0: the scene is loaded and reported, but no frame is stepped.
    if (frames < 0)
        frames = 0;

    size_t warnings = 0, errors = 0;
    // Added before the engine is built, so lines from its start and from scene loading count too.
    // Each comparison adds 0 or 1.
    int sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        warnings += line.level == engine::LogLevel::Warning;
        errors += line.level == engine::LogLevel::Error;
    });
    // A failed load sets this instead of returning, so that the sink is still removed and the log
    // totals are still printed.
    int status = 0;
    {
        engine::EngineConfig config;
        config.contentDir = options.contentDir;
        engine::Engine engine(config);
        if (sceneName.empty())
            sceneName = engine::Application::Get().FirstScene();
        engine::Scene* scene = engine.Scenes().LoadSceneNow(sceneName, engine::LoadSceneMode::Single);
        if (!scene)
        {
            std::cerr << "run: scene '" << sceneName << "' could not be loaded\n";
            status = 1;
        }
        else
        {
            std::cout << "loaded scene '" << scene->Name() << "': " << scene->ObjectCount() << " objects, "
                      << scene->RootObjects().size() << " at the root\n";
            // The game may end the run itself (the menu's Quit).
            for (long i = 0; i < frames && !engine::Application::Get().QuitRequested(); ++i)
                engine.Step();
            // Asked again because the loop ends both on a quit and when the frames run out.
            if (engine::Application::Get().QuitRequested())
                std::cout << "the game quit\n";
            const engine::TimeState& t = engine.Clock();
            std::cout << "stepped " << t.frameCount << " frames, " << t.time << " s of game time, "
                      << engine.Routines().RunningCount() << " routines running\n";
        }
    }
    // Done after the engine's block, so lines logged while it shuts down are counted, and before
    // the counters the sink refers to go out of scope.
    engine::Log::RemoveSink(sink);
    std::cout << "log: " << warnings << " warnings, " << errors << " errors\n";
    return status;
}

const app::AppCommand command("run", "[--scene NAME] [--frames N]   load a scene (default: the first scene, \"Splash\") and step it headless", Run);

} // namespace
