#pragma once
// The running program as the game sees it: its settings from content ("project/application.json":
// the first scene, the privacy-policy page's address), a request to end the run, and opening a web
// page in the system's browser. One per engine; the program's frame loop ends once a quit has been
// requested. Headless there is no browser: a page is only named in the log, unless the window has
// installed its own opener.

#include <functional>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine
{

class Application : public EngineSystem
{
public:
    explicit Application(Engine& engine);
    // The current engine's application.
    static Application& Get();

    // A text setting of "project/application.json"; `fallback` when the file or the key is absent.
    std::string Setting(const std::string& key, const std::string& fallback = {}) const;
    // The scene a run opens when it names none ("firstScene").
    std::string FirstScene() const { return Setting("firstScene", "Splash"); }

    // Ends the run after the current frame.
    static void Quit();
    bool QuitRequested() const { return _quit; }

    using UrlOpener = std::function<void(const std::string& url)>;
    static void OpenURL(const std::string& url);
    // Empty puts back the one that only logs.
    void SetUrlOpener(UrlOpener opener) { _opener = std::move(opener); }

private:
    std::string _settingsPath;
    bool _quit = false;
    UrlOpener _opener;
};

} // namespace engine
