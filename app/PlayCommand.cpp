// "game play": plays a playthrough script against a scene, headless, and reports each step.

#include <iostream>
#include <optional>
#include <string>

#include "app/AppCommand.h"
#include "app/playthrough/PlaythroughRunner.h"
#include "app/playthrough/SaveCheck.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace
{

int Play(const app::AppOptions& options, const std::vector<std::string>& args)
{
    std::string scriptPath, sceneName;
    bool quiet = false;
    bool checkSaves = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--scene" && i + 1 < args.size())
            sceneName = args[++i];
        else if (args[i] == "--quiet")
            quiet = true;
        else if (args[i] == "--check-saves")
            checkSaves = true;
        else if (scriptPath.empty() && !args[i].empty() && args[i][0] != '-')
            scriptPath = args[i];
        else
        {
            std::cerr << "play: unknown argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (scriptPath.empty())
    {
        std::cerr << "play: name a script, for example content/playthroughs/CoreTest.play\n";
        return 2;
    }
    std::string error;
    auto script = playthrough::LoadScript(scriptPath, error);
    if (!script)
    {
        std::cerr << "play: " << error << "\n";
        return 2;
    }
    if (sceneName.empty())
        sceneName = script->scene;
    if (sceneName.empty())
    {
        std::cerr << "play: the script names no scene (scene \"Name\") and --scene was not given\n";
        return 2;
    }
    // The game's own log lines are part of what a playthrough shows; --quiet keeps only the steps.
    engine::Log::SetEchoToStderr(!quiet);
    std::optional<playthrough::SaveCheck> saveCheck;
    if (checkSaves)
        saveCheck.emplace();
    bool ok = false;
    {
        engine::EngineConfig config;
        config.contentDir = options.contentDir;
        engine::Engine engine(config);
        engine::Scene* scene = engine.Scenes().LoadSceneNow(sceneName, engine::LoadSceneMode::Single);
        if (!scene)
        {
            std::cerr << "play: scene '" << sceneName << "' could not be loaded\n";
            return 1;
        }
        std::cout << "playing " << script->name << " in scene '" << scene->Name() << "'\n";
        playthrough::Runner runner(engine, std::cout);
        ok = runner.Run(*script).ok;
    }
    // Each checkpoint is restored into an engine of its own, once the playthrough's is gone.
    if (ok && saveCheck)
        ok = saveCheck->Verify(options.contentDir, std::cout);
    return ok ? 0 : 1;
}

const app::AppCommand command("play", "SCRIPT [--scene NAME] [--quiet] [--check-saves]   play a playthrough script headless", Play);

} // namespace
