#pragma once
// The engine's sound service: the output (null unless a display backend sets one), the playing
// sources and listeners, the listener volume and pause. Positions move on in the late phase.

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"

namespace engine
{

class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem
{
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    // The current engine's audio system; null when no engine exists.
    static AudioSystem* Get();

    AudioOutput& Output() { return *_output; }
    // Replaces the output; playing sources carry on in the new one at their positions.
    void SetOutput(std::unique_ptr<AudioOutput> output);

    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);
    bool ListenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused);
    AudioListener* ActiveListener() const;

    void OnLateFrame() override;

    // ---- components ----
    AudioOutput::VoiceId NewVoice() { return ++_nextVoice; }
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);

private:
    Engine& _engine;
    std::unique_ptr<AudioOutput> _output;
    std::vector<Handle<AudioSource>> _sources;
    std::vector<Handle<AudioListener>> _listeners;
    AudioOutput::VoiceId _nextVoice = 0;
    float _listenerVolume = 1.0f;
    bool _listenerPaused = false;
};

} // namespace engine
