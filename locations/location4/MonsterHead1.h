#pragma once
// The first monster head: used once, it scares a seagull away and makes the lock reachable.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Lock;
class Seagulls;

class MonsterHead1 : public InteractableObject
{
    ENGINE_CLASS(MonsterHead1, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void PointerCursor() override {}

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location4::Seagulls> Seagulls;
    engine::Handle<location4::Lock> Lock;
    bool Interacted = false;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine Scare();

    uint64_t _listening = 0;
};

} // namespace location4
