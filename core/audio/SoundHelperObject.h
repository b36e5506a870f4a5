#pragma once
// The per-object sound helper: callers ask it by sound name for one-shots, loops and stops.
// (Its pool of sources arrives with the audio layer; until then it remembers the requests.)

#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

class SoundHelperObject : public engine::Behaviour
{
    ENGINE_CLASS(SoundHelperObject, engine::Behaviour)

public:
    void OnSoundEvent(const std::string& clipname, bool range = false, int min = 0, int max = 0, float offset = 0.0f);
    void OnSoundLoopEvent(const std::string& clipname, bool active);

    // Every sound name asked for, in order (what a test or the debug overlay reads).
    const std::vector<std::string>& Requested() const { return _requested; }

private:
    std::vector<std::string> _requested;
};
