/*
 * Registers itself as an engine system and serves the program's text settings, its quit request
 * and web page opening. Settings are read from disk at each call, with nothing cached, so a
 * changed file takes effect at once.
 */
#include "engine/core/Application.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine
{

namespace
{
const bool kRegistered = EngineSystem::Register("application", 0, [](Engine& e) {
    return std::make_unique<Application>(e);
});
} // namespace

Application::Application(Engine& engine) : _settingsPath(engine.ContentPath("project/application.json")) {}

Application& Application::Get() { return *Engine::Current().GetSystem<Application>(); }

std::string Application::Setting(const std::string& key, const std::string& fallback) const
{
    std::error_code ec;
    if (!std::filesystem::exists(_settingsPath, ec))
        return fallback;
    nlohmann::json doc = SceneLoader::ReadFile(_settingsPath);
    if (!doc.is_object() || !doc.contains(key))
        return fallback;
    // A missing key falls back silently, a wrong type with an error: {"firstScene": 3} logs one
    // line and gives "Splash".
    if (!doc[key].is_string())
    {
        Log::Error(Str(_settingsPath, ": \"", key, "\" should be a text; \"", fallback, "\" is used"));
        return fallback;
    }
    return doc[key].get<std::string>();
}

void Application::Quit()
{
    // Without this check, Get() would create a default engine just to quit it.
    if (!Engine::Exists())
        return;
    Log::Info("Application: quit requested");
    Get()._quit = true;
}

void Application::OpenURL(const std::string& url)
{
    if (!Engine::Exists())
        return;
    Application& app = Get();
    if (app._opener)
        app._opener(url);
    else
        Log::Info(Str("Application: open web page ", url));
}

} // namespace engine
