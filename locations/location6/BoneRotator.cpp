/*
 * Turns a bone by pointer or by itself, as Update decides each frame. A press stores the bone's
 * angle and the pointer's angle; while the drag lasts, Update derives a new angle from both and
 * hands it to DragTo, which writes it to the bone and watches for reversals. A drag takes
 * precedence over the self-spin.
 */
#include "locations/location6/BoneRotator.h"

#include <cmath>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"

namespace location6
{

ENGINE_DEFINE_CLASS(BoneRotator, "InteractableObjects.Location6.BoneRotator")
{
    builder.Field("Animator", &BoneRotator::Animator).DontSave();
    builder.Field("soundHelper", &BoneRotator::soundHelper).DontSave();
    builder.Field("Collider", &BoneRotator::Collider).DontSave();
    builder.Field("Bone", &BoneRotator::Bone);
    builder.Field("Animaion", &BoneRotator::Animaion);
    builder.Field("Activated", &BoneRotator::Activated);
    builder.Private("_drag", &BoneRotator::_drag);
    builder.Private("_pointerInside", &BoneRotator::_pointerInside);
    builder.Private("_startAngle", &BoneRotator::_startAngle);
    builder.Private("_startCircleAngle", &BoneRotator::_startCircleAngle);
    builder.Private("_rememberAngle", &BoneRotator::_rememberAngle);
    builder.Private("_direction", &BoneRotator::_direction);
}

float BoneRotator::PointerAngle() const
{
    const engine::Vector3 p = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    engine::Vector2 point{p.x, p.y};
    // A pointer off the collider is replaced by the collider's nearest point; without a collider
    // the raw point is used.
    if (const engine::Collider2D* c = Collider.Get())
        point = c->ClosestPoint(point);
    const engine::Vector3 at = GetTransform()->position();
    return engine::Vector2::SignedAngle(point - engine::Vector2{at.x, at.y}, {1.0f, 0.0f});
}

float BoneRotator::BoneRotation() const
{
    engine::SkeletonAnimation* a = Animator.Get();
    engine::Bone* b = a ? a->FindBone(Bone) : nullptr;
    return b ? b->rotation : 0.0f;
}

void BoneRotator::SetBoneRotation(float degrees)
{
    engine::SkeletonAnimation* a = Animator.Get();
    if (engine::Bone* b = a ? a->FindBone(Bone) : nullptr)
        b->rotation = degrees;
}

void BoneRotator::OnPointerEnter(engine::PointerEventData&) { _pointerInside = true; }

void BoneRotator::OnPointerExit(engine::PointerEventData&)
{
    // Leaving ends the drag just as a release does, so coming back needs a new press.
    _drag = false;
    _pointerInside = false;
}

void BoneRotator::OnPointerDown(engine::PointerEventData&)
{
    _drag = true;
    _startAngle = BoneRotation();
    _startCircleAngle = PointerAngle();
}

void BoneRotator::OnPointerUp(engine::PointerEventData&) { _drag = false; }

// Steps of 5 degrees or less turn the bone but leave _direction alone, so slight trembling makes
// no sound. Going from 40 to 30 sets _direction to 1; going on to 38 flips it to -1 and plays the
// sound. While _direction is still 0, nothing sounds.
void BoneRotator::DragTo(float angle)
{
    const float diff = _rememberAngle - angle;
    if (std::abs(diff) > 5.0f)
    {
        if (((diff > 0.0f && _direction < 0) || (diff < 0.0f && _direction > 0)) && !Animaion.empty())
            if (SoundHelperObject* s = soundHelper.Get())
                s->OnSoundEvent(Animaion, true, 1, 2);
        _direction = diff > 0.0f ? 1 : -1;
    }
    _rememberAngle = angle;
    SetBoneRotation(angle);
}

void BoneRotator::Update()
{
    // With a start angle of 10, a press at 20 and the pointer now at -10, the bone goes to 10 + 30
    // = 40. Working from the stored start avoids summing up small errors.
    if (_drag)
        DragTo(_startAngle + (_startCircleAngle - PointerAngle()));
    else if (Activated)
        // Per frame, whatever the frame's length.
        SetBoneRotation(BoneRotation() - 0.8f);
    InteractableObject::Update();
}

} // namespace location6
