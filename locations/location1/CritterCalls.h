#pragma once
// What the location's tap-reactive critters share: entering a creature into the collection book
// on the first accepted tap, unlocking an achievement, and null-safe sounds.

#include <string>

#include "core/audio/SoundHelperObject.h"
#include "frontend/hud/HintWindowController.h"
#include "persistence/services/AchievementsBase.h"

namespace location1::critters
{

inline void CollectOnce(bool& collected, const std::string& prefab, const char* id)
{
    if (collected)
        return;
    collected = true;
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->AddToCollection(prefab, id, false);
}

inline void Unlock(AchievementsBase::AchievementsEnum id)
{
    if (AchievementsBase* a = AchievementsBase::Instance())
        a->UnlockAchievement(id);
}

inline void Sound(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundEvent(name);
}

inline void Loop(SoundHelperObject* s, const std::string& name, bool on)
{
    if (s)
        s->OnSoundLoopEvent(name, on);
}

} // namespace location1::critters
