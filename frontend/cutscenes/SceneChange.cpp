/*
 * Changes the scene through the loader, either directly or from a callback that runs when the
 * fader reports black. Without a loader, Load does nothing.
 */
#include "frontend/cutscenes/SceneChange.h"

#include <memory>

#include "engine/log/Log.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "persistence/loading/LoadManager.h"

void SceneChange::Load(const std::string& scene, bool fromBundle)
{
    if (LoadManager* loader = LoadManager::Instance())
        loader->LoadScene(scene, fromBundle);
}

void SceneChange::FadeThenLoad(const std::string& scene, bool fromBundle)
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
    {
        engine::Log::Warning(engine::Str("no fader in the scene; loading \"", scene, "\" at once"));
        Load(scene, fromBundle);
        return;
    }
    fader->FadeIn(false, 0.0f);
    // One-shot: the continuation takes itself off the fader before it loads.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    *token = fader->FadedInDelegate.Add([handle = engine::Handle<FadeInOut>(fader), token, scene, fromBundle] {
        // The token exists only after Add returns, but the callback is built before that, so both
        // share a box that is filled in afterwards.
        if (FadeInOut* f = handle.Get())
            f->FadedInDelegate.Remove(*token);
        Load(scene, fromBundle);
    });
}
