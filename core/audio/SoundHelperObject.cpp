#include "core/audio/SoundHelperObject.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(SoundHelperObject, "SoundHelperObject") {}

void SoundHelperObject::OnSoundEvent(const std::string& clipname, bool range, int min, int max, float offset)
{
    std::string name = range ? clipname + std::to_string(engine::Random::Range(min, max + 1)) : clipname;
    _requested.push_back(name);
}

void SoundHelperObject::OnSoundLoopEvent(const std::string& clipname, bool active)
{
    _requested.push_back(clipname + (active ? " loop" : " stop"));
}
