#pragma once
// Where sound is heard from (for positional sources), and the global volume and pause of all sound.
// The first enabled listener of the open scenes is the one used; without one nothing is attenuated.

#include "engine/object/Component.h"

namespace engine
{

class AudioListener : public Component
{
    ENGINE_CLASS(AudioListener, Component)

public:
    // Scales every source; 0..1.
    static float volume();
    static void SetVolume(float volume);
    // While set, no source moves on except those that ignore the listener pause.
    static bool pause();
    static void SetPause(bool pause);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
