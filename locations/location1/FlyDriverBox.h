#pragma once
// The knocking box with a fly inside: it shakes and knocks now and then; tapped before the leaves
// are open it only peeks, afterwards it lets the fly out while the player stands still.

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

class FlyDriverBox : public InteractableObject
{
    ENGINE_CLASS(FlyDriverBox, InteractableObject)

public:
    void Start() override;
    void OnEnable() override;
    void OnMouseClick() override;
    void OnBoxComplete(engine::TrackEntry* entry);
    void OnFlyComplete(engine::TrackEntry* entry);
    bool Animating() const { return _animating; }

    engine::Handle<engine::SkeletonAnimation> AnimatorBox;
    engine::Handle<engine::SkeletonAnimation> AnimatorFly;
    engine::Handle<location1::LeavesMachine> LeavesMachine;
    engine::Handle<FlyDriver> DriverToActivate;
    bool WasActivated = false;

private:
    engine::Routine Show();
    engine::Routine ComeBack();
    void StartKnocking();

    bool _animating = false;
    bool _started = false;
};

} // namespace location1
