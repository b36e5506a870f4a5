#pragma once
// Every change of scene: LoadScene replaces the open scenes by the loading screen "Loader", releases
// the previous scene's content bundles unless they are the target's, waits for the target's bundles
// when it comes from bundles, and loads the target in the background with its activation held. The
// loading screen's LoadProgressHelper releases it. One manager lives for the whole run.

#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/scene/AsyncOperation.h"

class GamesServiceHelper;

class LoadManager : public engine::Behaviour
{
    ENGINE_CLASS(LoadManager, engine::Behaviour)

public:
    // The registered manager; made on an object of its own, kept across loads, when there is none.
    static LoadManager* Instance();

    void Start() override;

    // Returns at once; the change goes on over the next frames. A later call overrides the target
    // of a change whose target has not begun loading. False (with a log line) for a scene that does
    // not exist: nothing changes then.
    bool LoadScene(const std::string& scenename, bool fromBundle);

    // The target's held load; null from LoadScene until that load has begun.
    std::shared_ptr<engine::AsyncOperation> LoadingProgress;
    // Raised each time a target's load has begun (LoadingProgress is set by then).
    engine::Event<> LoadingStarted;
    // Raised with the scene's name when LoadScene refuses a scene that does not exist, so that
    // whoever darkened the screen or locked input for the change can give the scene back.
    static inline engine::Event<const std::string&> LoadRefused;

    const std::string& SceneLast() const { return _sceneLast; }
    // Shows the pointer for the scene about to open (the cursor doubles as the input switch).
    static void ReleasePointer();
    bool BundleLast() const { return _bundleLast; }

private:
    // A change from its start, replacing a change under way (whose loading screen it keeps).
    void BeginChange();
    void StartChange();
    engine::Routine Change(std::shared_ptr<engine::AsyncOperation> loader);
    void CheckOutBundles(GamesServiceHelper& bundles);
    void StartTarget();

    std::string _sceneLast;
    bool _bundleLast = false;
    // The loading screen's load of the change whose target has not begun loading.
    std::shared_ptr<engine::AsyncOperation> _loader;
    // The loading screen could not be opened, so nothing else releases the target's activation.
    bool _withoutLoader = false;
    // A request came while a target was held; it starts once that target has opened.
    bool _followUp = false;
};
