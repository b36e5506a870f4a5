/*
 * Declares the slime as an interactable object with its own pointer handlers. Pointer-down and
 * pointer-up bracket a hold marked by _clicked, Update does the stretching in between, and Return
 * runs once the hold is over. Of the fields the class registers, only _collected goes into the
 * save.
 */
#pragma once
// The slime the player can pull: it stretches towards the finger (downwards only) and springs back
// when let go.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/interface/EventHandlers.h"
#include "engine/math/MathTypes.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class SkeletonUtilityBone;
} // namespace engine

namespace location2
{

class Slame : public InteractableObject,
              public engine::PointerDownHandler,
              public engine::PointerUpHandler,
              public engine::PointerEnterHandler,
              public engine::PointerExitHandler
{
    ENGINE_CLASS(Slame, InteractableObject)

public:
    static constexpr float kReturnTime = 0.1f;

    void Start() override;
    void Update() override;
    // The empty override replaces the base class's hover handling, so hovering does nothing.
    void OnMouseOn() override {}
    void OnMouseClick() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}

    bool Held() const { return _clicked; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    float MaxXOffsetBone = 1.0f;
    float MaxYOffsetBone = 1.0f;
    // The cursor travel that counts as a full pull along each axis; Update divides by both, so
    // neither may be zero.
    float MaxXOffsetCursor = 1.0f;
    float MaxYOffsetCursor = 1.0f;
    float MaxRotationOffset = 10.0f;
    engine::AnimationCurve DragCurve;
    engine::Handle<engine::Transform> BoneTransform;
    engine::Handle<engine::SkeletonUtilityBone> Bone;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string CollectionPrefab;

private:
    engine::Routine Return(float duration);

    bool _collected = false;
    bool _clicked = false;
    // Both starting points are set at pointer-down and are read only while _clicked is set.
    engine::Vector2 _startingCursorPos;
    engine::Vector2 _startingBonePos;
};

} // namespace location2
