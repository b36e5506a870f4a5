#pragma once
// Null-safe shorthands the location's classes share: skeleton tracks and slots, sounds, objects,
// colliders, the player's broadcast, the goal notice and checkpoints.

#include <string>
#include <string_view>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/reflect/Array.h"
#include "frontend/hud/HintWindowController.h"

namespace location6
{

inline engine::TrackEntry* Play(engine::SkeletonComponent* s, int track, std::string_view name, bool loop)
{
    engine::AnimationState* st = s ? s->GetAnimationState() : nullptr;
    return st ? st->SetAnimation(track, name, loop) : nullptr;
}

inline void Attach(engine::SkeletonComponent* s, std::string_view slot, std::string_view attachment)
{
    if (engine::Skeleton* k = s ? s->GetSkeleton() : nullptr)
        k->SetAttachment(slot, attachment);
}

inline void Sound(SoundHelperObject* s, const std::string& name)
{
    if (s)
        s->OnSoundEvent(name);
}

inline void SetActive(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}

inline void Enable(engine::Collider2D* c, bool on)
{
    if (c)
        c->SetEnabled(on);
}

// The player's abstract animation broadcast.
inline void Call(const std::string& key, bool toAnimator)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, toAnimator, 0.0f);
}

inline bool IsCube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

inline InputController* Input() { return InputController::Instance(); }

inline void SetGlobalBlocked(bool on)
{
    if (InputController* i = Input())
        i->GlobalBlocked = on;
}

inline void SetBlockSaves(bool on)
{
    if (InputController* i = Input())
        i->BlockSaves = on;
}

inline void NewMessage()
{
    if (HintWindowController* h = HintWindowController::Instance())
        h->NewMessage();
}

// An in-memory checkpoint through the save manager (nothing in a scene without one).
inline void CheckPointSave()
{
    if (const auto& save = PlayerServices::CheckPointSave())
        save();
}

// Pointer input on scene objects is blocked (an open panel or dialogue).
inline bool Blocked()
{
    InputController* i = Input();
    return i && i->Blocked;
}

// A creature's first collecting tap enters it into the collection book.
void CollectOnce(bool& collected, const std::string& prefab, const std::string& key);
// Adds a storyteller's key to the current snapshot's list, once.
void AddTeller(const std::string& key);
// The animation at `index` of a designer list; a saved index out of range starts the list over
// (one line), an empty list gives "".
std::string AnimationAt(const engine::Array<std::string>& list, int& index, const engine::Component& who);
// The index after `index` in a list of `count`, 0 after the last.
inline int NextIndex(int index, size_t count) { return index + 1 >= static_cast<int>(count) ? 0 : index + 1; }

} // namespace location6
