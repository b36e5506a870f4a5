/*
 * Owns the output and ties sources and listeners to it through lists of handles, which components
 * join when enabled and leave when disabled. Each late frame it moves the output on, then lets
 * every source read its position back and send a new mix. Listener volume reaches the output
 * inside each source's gain, while listener pause goes to the output directly.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/object/HandleList.h"

namespace engine
{

namespace
{
// The constant exists so that its initialiser registers the factory.
const bool kRegistered = EngineSystem::Register("audio", 200, [](Engine& e) {
    return std::make_unique<AudioSystem>(e);
});

} // namespace

AudioSystem::AudioSystem(Engine& engine) : _engine(engine), _output(std::make_unique<NullAudioOutput>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Get() { return Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr; }

// Passing null goes back to the silent output. The new output must be in place before the loop,
// because Play fetches it through Output().
void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output)
{
    if (!output)
        output = std::make_unique<NullAudioOutput>();
    _output = std::move(output);
    _output->SetListenerPaused(_listenerPaused);
    for (const auto& h : _sources)
        if (AudioSource* s = h.Get(); s && (s->isPlaying() || s->isPaused()))
        {
            // Pause state and time are saved first, since Play clears the pause. Play also calls
            // Stop with the voice id of the former output, so an output has to accept ids it never
            // started.
            bool paused = s->isPaused();
            float at = s->time();
            s->Play();
            s->SetTime(at);
            if (paused)
                s->Pause();
        }
}

void AudioSystem::SetListenerVolume(float volume)
{
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& h : _sources)
        if (AudioSource* s = h.Get())
            s->PushMix(*_output);
}

// The sources' own flags stay as they are, so isPlaying() remains true during a listener pause.
void AudioSystem::SetListenerPaused(bool paused)
{
    _listenerPaused = paused;
    _output->SetListenerPaused(paused);
}

// Takes the first usable entry in list order; handles that no longer resolve are skipped.
AudioListener* AudioSystem::ActiveListener() const
{
    for (const auto& h : _listeners)
        if (AudioListener* l = h.Get(); l && l->IsActiveAndEnabled())
            return l;
    return nullptr;
}

// Advancing first lets sources see this frame's positions and endings. The mix pushed afterwards
// is the one the next Advance uses, so a pitch change from here takes effect a frame later.
void AudioSystem::OnLateFrame()
{
    _output->Advance(_engine.Clock().unscaledDeltaTime);
    // A source stopped by another's end notice must not be touched through a stale pointer.
    std::vector<Handle<AudioSource>> sources = _sources;
    for (const auto& h : sources)
        if (AudioSource* s = h.Get())
        {
            s->SyncFromOutput(*_output);
            s->PushMix(*_output);
        }
}

void AudioSystem::AddSource(AudioSource* source) { AddUnique(_sources, source); }
void AudioSystem::RemoveSource(AudioSource* source) { RemoveItem(_sources, source); }
void AudioSystem::AddListener(AudioListener* listener) { AddUnique(_listeners, listener); }
void AudioSystem::RemoveListener(AudioListener* listener) { RemoveItem(_listeners, listener); }

} // namespace engine
