#pragma once
// The frog on the lotus flower: tapped, it jumps off and the flower opens; it eats the leaves the
// fly lands on, snaps at the fly now and then, and falls asleep once no leaf is left.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class SkeletonUtilityBone;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Flower;
class NewFly;

class Frog : public InteractableObject
{
    ENGINE_CLASS(Frog, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    void LeafTaken(int index, const std::string& animation);
    void OnComplete(engine::TrackEntry* entry);
    bool Sleeping() const { return _disabled; }
    float Delay() const { return _delay; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<NewFly> Fly;
    engine::Handle<::Location1_::Flower> Flower;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersToEnable;
    engine::Handle<engine::SkeletonUtilityBone> BodyBone;
    engine::Handle<engine::Transform> PositionForLoad;
    engine::Handle<engine::Transform> NeededPosition;
    engine::Handle<engine::Transform> AngleForLoad;
    bool FakeCatch = false;

private:
    void Watch();
    void AfterJump();
    void EnableColliders();
    void OwnCollider(bool on);
    engine::Routine OpenFlower();
    engine::Routine Burp();

    bool _disabled = false;
    float _delay = 0.0f;
    bool _clicked = false;
};

} // namespace Location1_
