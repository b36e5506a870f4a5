#pragma once
// The dog in the box on the first screen. The radio's first switch-on makes it fall into the box,
// which opens the form switch and shows the form-switch tip; only the cube head frees it, and the
// freed dog runs off to the left, which opens the front door.

#include <memory>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class Darkener;
class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class SkeletonUtilityBone;
class TrackEntry;
} // namespace engine

namespace location1
{

class Door;
class GirlPoofTip;

class Dog : public InteractableObject
{
    ENGINE_CLASS(Dog, InteractableObject)

public:
    class DogInitialState;
    class DogFirstState;
    class DogSecondState;

    void Start() override;
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    void MakeFSM();
    void SetTransition(Transition t);
    void OnStart(engine::TrackEntry* entry);
    void OnComplete(engine::TrackEntry* entry);
    // The radio's poke, a second after its first switch-on.
    void RegisterUse();

    engine::Routine WaitForCube();
    engine::Routine MoveOut();
    engine::Routine LeaveBox();
    engine::Routine IdleSw();

    // What plays after "03 - fell_idle" for a draw r of 0..99.
    static const char* FellIdleAfter(int r);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1::Door> Door;
    float MoveOutSpeed = 1.0f;
    engine::Handle<::Darkener> Darkener;
    engine::Handle<engine::Collider2D> ColliderToEnable;
    engine::Handle<engine::Collider2D> ColliderToDisable;
    engine::Handle<engine::Collider2D> MapColliderToEnable;
    engine::Handle<location1::GirlPoofTip> GirlPoofTip;
    engine::Handle<engine::SkeletonUtilityBone> BoneToMove;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;

private:
    void Play(const char* animation, bool loop);
    void HideBox();
    // The look once the fall has ended (also the rebuild of a fallen dog).
    void Fallen();

    bool _fell = false;
};

} // namespace location1
