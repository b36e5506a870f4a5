/*
 * Crossfades between two sound helpers. Start saves the main helper's relative volumes, fades them
 * to zero and brings up this object's own loops; OnDisable sends the saved values back and drops
 * all state. The handle to the main helper links the two: while it is null, OnDisable has nothing
 * to restore.
 */
#include "core/audio/SwitchSound.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(SwitchSound, "SwitchSound")
{
    builder.Field("volume", &SwitchSound::volume);
}

namespace
{
constexpr float kSwitchSeconds = 0.7f;
} // namespace

void SwitchSound::Start()
{
    engine::Camera* camera = engine::Camera::main();
    soundHelperMain = camera ? camera->GetComponent<SoundHelperObject>() : nullptr;
    soundHelper = GetComponent<SoundHelperObject>();
    SoundHelperObject* main = soundHelperMain.Get();
    SoundHelperObject* own = soundHelper.Get();
    if (!main || !own)
    {
        Log::Error(Str("SwitchSound on '", Name(), "': needs a sound helper on the main camera and on its own object"));
        // Both handles are dropped even if one helper was found, which leaves OnDisable nothing to
        // act on.
        soundHelperMain = nullptr;
        soundHelper = nullptr;
        return;
    }
    // Copied before the first fade, so the snapshot holds the factors from before the switch.
    mainvalues = main->AudioClipToRelativeDictionary.dictionary();
    for (const std::string& name : main->AudioClipToRelativeDictionary.dictionary().Keys())
        main->SetRelativeVolume(name, 0.0f, kSwitchSeconds);
    // The dictionary supplies just the names here: each loop heads for the same `volume`, whatever
    // factor it is listed with.
    for (const std::string& name : own->AudioClipToRelativeDictionary.dictionary().Keys())
    {
        own->OnSoundLoopEvent(name, true);
        own->SetRelativeVolume(name, volume, kSwitchSeconds);
    }
}

void SwitchSound::OnDisable()
{
    // A name the main helper gained after Start has no saved factor and is skipped.
    SoundHelperObject* main = soundHelperMain.Get();
    // A camera object that is itself going away has no ambience left to restore.
    if (main && main->GetGameObject()->ActiveInHierarchy())
        for (const std::string& name : main->AudioClipToRelativeDictionary.dictionary().Keys())
            if (const float* value = mainvalues.Find(name))
                main->SetRelativeVolume(name, *value, kSwitchSeconds);
    soundHelperMain = nullptr;
    soundHelper = nullptr;
    mainvalues.Clear();
}
