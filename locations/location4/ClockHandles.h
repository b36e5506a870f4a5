#pragma once
// The dial that switches the location's periods: dragging the small hand turns the big hand at a
// twelfth of the speed; far enough clockwise travels one period forward, counter-clockwise one back.
// A transition animation covers the switch of window, walk map and camera. It also grants the
// achievement for going from the past through the present into the future quickly.

#include "engine/curves/AnimationCurve.h"
#include "engine/event/Event.h"
#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "locations/location4/TimeType.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class Camera;
class SkeletonAnimation;
class SkeletonUtilityBone;
class SpriteRenderer;
} // namespace engine

namespace location4
{

class ClockHandles : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(ClockHandles, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Switches the dial's own collider and its hands' sprites on or off.
    void SetState(bool state);
    // Puts the hands at their place on the dial and the dial at `newPos`.
    void ResetPos(engine::Vector3 newPos);

    engine::Handle<SoundHelperObject> soundHelper;
    float ToRotateAngle = 30.0f;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::Camera> Camera;
    TimeType CurrentTime = TimeType::Present;
    engine::Array<engine::Handle<engine::GameObject>> Windows;
    engine::Array<engine::Handle<VerticeMovementMap>> Maps;
    engine::Event<TimeType> OnTimeChanged;
    engine::Handle<engine::SkeletonAnimation> TransitionAnimation;
    engine::Handle<engine::GameObject> ParticleEffect;
    engine::Handle<engine::SkeletonUtilityBone> Handle1;
    engine::Handle<engine::SkeletonUtilityBone> Handle2;
    engine::Array<engine::Handle<engine::SpriteRenderer>> HandleSprites;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<engine::Transform> BigHandle;
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float BackTime = 1.5f;

    // Read by tests and playthroughs.
    float BigHandleRotation() const { return _bigHandleRot; }
    bool Clicked() const { return _clicked; }
    bool FreeRotation() const { return _freeRotation; }
    bool Usable() const { return _usable; }
    TimeType PreviousTime() const { return _prevT; }
    float SinceTravel() const { return _sinceTravel; }

    // The dial's world place relative to the camera, and the hands' place on the dial.
    static constexpr float DialOffsetX = -1.445854f;
    static constexpr float DialOffsetY = -0.7687768f;
    static constexpr float DialZ = -44.53125f;

private:
    float PointerAngle() const;
    void SetHandRotations(float smallHand, float bigHand);
    void Travel(int direction);
    void FollowCamera();
    void CameraToWindow();
    void MoveForward();
    engine::Routine JumpBack();
    engine::Routine TransitionEffect(bool forward);
    engine::Routine Handles();

    float _lastAngle = 0.0f;
    bool _clicked = false;
    bool _freeRotation = false;
    bool _timeTravelled = false;
    float _bigHandleRot = 0.0f;
    float _smallHandleRot = 0.0f;
    bool _usable = true;
    TimeType _prevT = TimeType::Past;
    float _sinceTravel = 0.0f;
    // Set by this run's first travel: only then does the stamp time a chain.
    bool _chainOpen = false;
};

} // namespace location4
