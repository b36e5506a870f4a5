#pragma once
// The one global sound volume of the game, kept as the preference "SoundVolume", and the global
// pause flag, which follows the time scale frame by frame (anything that stops time pauses the
// listening sound helpers by the next frame) and which the pause menu also writes. Both changes
// reach every sound helper through the static events, synchronously, in subscription order.
//
// The first use of Instance() in a run finds the scene's manager, keeps it across scene loads and
// loads the volume; a manager that a later scene brings along destroys its own object.

#include <functional>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"

class AudioManager : public engine::Behaviour
{
    ENGINE_CLASS(AudioManager, engine::Behaviour)

public:
    // The run's manager; null when the open scenes hold none.
    static AudioManager* Instance();
    // The global volume, or 1 when the open scenes hold no manager.
    static float CurrentSoundVolume();

    // -1 until the preference has been loaded.
    float SoundVolume() const { return _soundVolume; }
    // Stores and saves the value, then raises OnSoundVolumeChangedDelegate.
    void SetSoundVolume(float value);
    bool Paused() const { return _paused; }
    // Raises OnSoundPauseChangedDelegate on every write, also one that changes nothing.
    void SetPaused(bool value);

    // Takes the stored volume, or stores 1 when there is none. A stored value that is no number
    // reads as 1; one outside 0..1 is clamped.
    void LoadVolumes();
    // Writes "SoundVolume" and saves the preference store at once.
    void SaveSoundVolume(float volume);

    static inline engine::Event<float> OnSoundVolumeChangedDelegate;
    static inline engine::Event<bool> OnSoundPauseChangedDelegate;
    // Whether the pause menu exists and is open; the menu (above the core) installs the query.
    static std::function<bool()>& PauseMenuOpened();

    void Start() override;
    void Update() override;

private:
    float _soundVolume = -1.0f;
    bool _paused = false;
};
