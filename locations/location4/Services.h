#pragma once
// The location's short ways to the player and the save manager.

#include <string>

#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace location4
{

// A checkpoint through the save manager (nothing in a scene without one).
inline void TakeCheckpoint()
{
    if (const auto& checkpoint = PlayerServices::CheckPointSave())
        checkpoint();
}

inline bool IsCube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

// The abstract animation broadcast to both bodies.
inline void Broadcast(const std::string& key, bool toAnimator = true)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, toAnimator, 0.0f);
}

inline void SetActive(engine::GameObject* o, bool active)
{
    if (o)
        o->SetActive(active);
}

inline void Sound(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundEvent(name);
}

} // namespace location4
