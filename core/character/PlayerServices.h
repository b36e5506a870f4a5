#pragma once
// What the player asks of the layers above the core: the save manager's checkpoint, the fader,
// the HUD's hint page and the hint window. Those layers install the calls when they start; a call
// nobody installed answers with the value a scene without that service would give.

#include <functional>

struct PlayerServices
{
    // SaveLoadMenu.CheckPointSave: snapshot the scene.
    static std::function<void()>& CheckPointSave();
    // The save manager's current snapshot holds scene objects already.
    static std::function<bool()>& SnapshotHasObjects();
    // SaveLoadMenu.Loading: a restore is under way.
    static std::function<bool()>& RestoreInProgress();
    // SaveLoadMenu.BuildObjectsList: collect the scene's identified objects.
    static std::function<void()>& BuildObjectsList();
    // FadeInOut.InProgress.
    static std::function<bool()>& FaderInProgress();
    // The HUD's hint page is open.
    static std::function<bool()>& HintPageOpen();
    // GameplayUIManager.OpenHint: the hint device on the body opened; show the hint window.
    static std::function<void()>& OpenHint();
    // A hint window exists and its object is active; its whole window is active.
    static std::function<bool()>& HintWindowActive();
    static std::function<bool()>& HintWholeWindowActive();

    // Helpers that call an installed function or give the default.
    static bool Ask(const std::function<bool()>& f, bool otherwise = false) { return f ? f() : otherwise; }
    static void Call(const std::function<void()>& f)
    {
        if (f)
            f();
    }
};
