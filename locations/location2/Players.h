#pragma once
// Small helpers for the house's objects that talk to the player: the shown form, the bodies'
// animation broadcast, a sound on an optional sound player and an object's own 2D collider.

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace location2
{

inline bool PlayerIsCube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

// AnimationCall(key, true, 0) on both bodies.
inline void BroadcastToPlayer(const std::string& key)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, true, 0.0f);
}

inline void PlayClip(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundEvent(name);
}

inline void SetOwnCollider(engine::GameObject* o, bool on)
{
    if (engine::Collider2D* c = o ? o->GetComponent<engine::Collider2D>() : nullptr)
        c->SetEnabled(on);
}

} // namespace location2
