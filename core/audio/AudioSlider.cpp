#include "core/audio/AudioSlider.h"

#include "core/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(AudioSlider, "AudioSlider")
{
    builder.Method("OnSoundSet", &AudioSlider::OnSoundSet);
}

void AudioSlider::OnSoundSet(float val)
{
    if (AudioManager* manager = AudioManager::Instance())
        manager->SetSoundVolume(val);
    else
        engine::Log::Error(engine::Str("AudioSlider on '", Name(), "': the open scenes hold no AudioManager"));
}
