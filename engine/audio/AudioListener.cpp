/*
 * Forwards the static volume and pause to the current audio system, which holds both values, and
 * registers each listener there while it is enabled. Without a system the getters report full
 * volume and no pause, and the setters do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(AudioListener, "Engine.AudioListener") {}

float AudioListener::volume()
{
    AudioSystem* s = AudioSystem::Get();
    return s ? s->ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume)
{
    if (AudioSystem* s = AudioSystem::Get())
        s->SetListenerVolume(volume);
}

bool AudioListener::pause()
{
    AudioSystem* s = AudioSystem::Get();
    return s && s->ListenerPaused();
}

void AudioListener::SetPause(bool pause)
{
    if (AudioSystem* s = AudioSystem::Get())
        s->SetListenerPaused(pause);
}

void AudioListener::OnEnable()
{
    if (AudioSystem* s = AudioSystem::Get())
        s->AddListener(this);
}

void AudioListener::OnDisable()
{
    if (AudioSystem* s = AudioSystem::Get())
        s->RemoveListener(this);
}

} // namespace engine
