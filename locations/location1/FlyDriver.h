#pragma once
// One of the four flies the flying machine needs. Hidden or held somewhere in the location, it is
// activated by its container (or the machine), takes off along its own curve when tapped while
// active, lands on the machine and sits on its branch.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class BezierSpline;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class Muchocopter;

class FlyDriver : public InteractableObject
{
    ENGINE_CLASS(FlyDriver, InteractableObject)

public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnMouseClick() override;

    void Activate();
    void OnComplete(engine::TrackEntry* entry);
    bool Flying() const { return _flying; }
    // Whether Index names one of the machine's four branches.
    bool HasValidIndex() const { return Index >= 0 && Index <= 3; }

    float MoveSpeed = 1.0f;
    float ToZeroRotationSpeed = 2.0f;
    float TargetRotation = 0.0f;
    engine::Handle<BezierSpline> Root;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1::Muchocopter> Muchocopter;
    int Index = 0;
    engine::Handle<engine::GameObject> FakeBody;
    bool HeadFront = false;
    bool NeedIdleFromStart = true;
    bool Arrive = false;

private:
    engine::Routine RootFollow();
    engine::Routine ZSetter();
    void PlayRandomIdle();
    void ShowFakeBody(bool fake);
    void SitOnBranch();

    bool _flying = false;
    bool _wasSet = false;
};

} // namespace location1
