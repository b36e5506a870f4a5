/*
 * Runs the autosave as one routine whose waits space the steps out. Each manager is looked up at
 * the moment it is needed, so no pointer is kept across a wait, and a missing fader or screenshot
 * manager only drops its own step.
 */
#include "frontend/cutscenes/IntroAutosave.h"

#include "engine/log/Log.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "persistence/save/CameraScreenshotManager.h"
#include "persistence/save/SaveLoadMenu.h"

namespace
{
constexpr float kBeforeNotice = 1.0f;
constexpr int kFramesBeforePicture = 3;

// Calling an empty std::function throws, so a hook that was set to nothing is skipped.
void Call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

// The screenshot manager sits in a lower layer, so the hooks reach it directly. A scene without one
// still autosaves, only without asking for a picture.
std::function<void()>& IntroAutosave::SetSave()
{
    // Built on the first call and returned by reference, so an assignment replaces the hook for
    // the whole program.
    static std::function<void()> hook = [] {
        if (CameraScreenshotManager* pictures = CameraScreenshotManager::Instance())
            pictures->SetSave();
    };
    return hook;
}

std::function<void()>& IntroAutosave::PrepareTexture()
{
    static std::function<void()> hook = [] {
        if (CameraScreenshotManager* pictures = CameraScreenshotManager::Instance())
            pictures->PrepareTexture();
    };
    return hook;
}

engine::Routine IntroAutosave::Run()
{
    co_await engine::NextFrame();
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
    co_await engine::WaitForSeconds(kBeforeNotice);
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadeSavingText();
    Call(SetSave());
    // The picture comes from a frame rendered after SetSave, so frames must pass before
    // PrepareTexture can use it.
    for (int i = 0; i < kFramesBeforePicture; ++i)
        co_await engine::NextFrame();
    Call(PrepareTexture());
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    if (!saves)
    {
        engine::Log::Warning("the intro's autosave has no save manager; nothing is saved");
        co_return;
    }
    saves->AutoSave();
}
