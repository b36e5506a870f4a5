#pragma once
// The many-eyed creature's mouth, with a fly in it: tapped before the leaves are open the creature
// only reacts; afterwards it spits the fly out, which speeds up to its full flight speed.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class FlyDriver;
class LeavesMachine;
class ManyEyedMonster;

class ManyEyedMonsterMouse : public InteractableObject
{
    ENGINE_CLASS(ManyEyedMonsterMouse, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1::LeavesMachine> LeavesMachine;
    engine::Handle<location1::ManyEyedMonster> ManyEyedMonster;
    engine::Handle<location1::FlyDriver> FlyDriver;
    engine::Handle<engine::Transform> RootBone;
    bool DriverFlew = false;

private:
    engine::Routine Act();
    engine::SkeletonAnimation* Creature() const;
};

} // namespace location1
