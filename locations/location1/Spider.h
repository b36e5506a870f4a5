#pragma once
// A small spider on a short curve that flees from the pointer along it, stops at the ends and walks
// back to the middle once the pointer has gone. It never reacts to taps.

#include <memory>

#include "core/fsm/FSMSystem.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class BezierSpline;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class Spider : public engine::Behaviour
{
    ENGINE_CLASS(Spider, engine::Behaviour)

public:
    class SpiderIdleState;
    class SpiderRunningState;

    void Start() override;
    void Update() override;
    void MakeFSM();
    void OnComplete(engine::TrackEntry* entry);
    StateID CurrentStateID() const { return _fsm ? _fsm->CurrentStateID() : StateID::NullStateID; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Transform> Transform;
    float RunSpeed = 1.0f;
    float ReactRange = 1.5f;
    float ComeBackRange = 2.5f;
    engine::Handle<BezierSpline> ConnectedToSpline;
    float CurrentI = 0.5f;
    bool Idle = true;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Transform* Moved() const;
    engine::Vector3 PointAt(float t) const;
    void PlaceAt(float t);
    float PointerDistance() const;
    float PointerDx() const;
    void StartRunning(bool growl);
    void StopRunning();
    // Sets the facing scale; true when it changed.
    bool Face(float x);

    std::unique_ptr<FSMSystem> _fsm;
};

} // namespace location1
