/*
 * Carries the volume both ways between a slider and the manager. Start copies the manager's value
 * into the slider, and OnSoundSet hands a slider value to the manager, which saves and announces
 * it. No manager pointer is kept; both methods look it up when they run.
 */
#include "core/audio/AudioSlider.h"

#include "core/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/interface/RectTransform.h" // Slider.h needs it complete
#include "engine/widgets/Slider.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(AudioSlider, "AudioSlider")
{
    builder.Field("Slider", &AudioSlider::Slider);
    builder.Method("OnSoundSet", &AudioSlider::OnSoundSet);
}

void AudioSlider::Start()
{
    // This lookup can be what loads the stored volume; without it SoundVolume might still be -1.
    AudioManager* manager = AudioManager::Instance();
    engine::Slider* slider = Slider.Get();
    if (!manager || !slider)
    {
        Log::Error(Str("AudioSlider on '", Name(), "': needs its slider and an AudioManager in the open scenes"));
        return;
    }
    slider->SetValue(manager->SoundVolume());
}

void AudioSlider::OnSoundSet(float val)
{
    if (AudioManager* manager = AudioManager::Instance())
        manager->SetSoundVolume(val);
    else
        Log::Error(Str("AudioSlider on '", Name(), "': the open scenes hold no AudioManager"));
}
