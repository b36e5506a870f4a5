/*
 * Stretches the slime by driving one skeleton bone while the pointer holds it, and eases it back
 * on release. Pointer-down records where cursor and bone are and overrides the animation's hold on
 * the bone; Update turns the cursor's travel since then into a bone offset and a tilt; pointer-up
 * starts Return, which gives the bone back to the animation at its end. The first release also
 * adds a collection entry, and the saved _collected flag stops a second one.
 */
#include "locations/location2/Slame.h"

#include <cmath>

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Slame, "InteractableObjects.Location2.Slame")
{
    builder.Field("Animator", &Slame::Animator).DontSave();
    builder.Field("MaxXOffsetBone", &Slame::MaxXOffsetBone).DontSave();
    builder.Field("MaxYOffsetBone", &Slame::MaxYOffsetBone).DontSave();
    builder.Field("MaxXOffsetCursor", &Slame::MaxXOffsetCursor).DontSave();
    builder.Field("MaxYOffsetCursor", &Slame::MaxYOffsetCursor).DontSave();
    builder.Field("MaxRotationOffset", &Slame::MaxRotationOffset).DontSave();
    builder.Field("DragCurve", &Slame::DragCurve).DontSave();
    builder.Field("BoneTransform", &Slame::BoneTransform).DontSave();
    builder.Field("Bone", &Slame::Bone).DontSave();
    builder.Field("SoundHelper", &Slame::SoundHelper).DontSave();
    builder.Field("CollectionPrefab", &Slame::CollectionPrefab).DontSave();
    builder.Private("_collected", &Slame::_collected);
    builder.Private("_clicked", &Slame::_clicked).DontSave();
    builder.Private("_startingCursorPos", &Slame::_startingCursorPos).DontSave();
    builder.Private("_startingBonePos", &Slame::_startingBonePos).DontSave();
}

namespace
{
// The bone's resting place in local coordinates, the goal of Return. It is not the place recorded
// at pointer-down, which is a world position.
const engine::Vector2 kBoneRest{-0.2131f, 0.9905f};

engine::Vector2 Cursor()
{
    InputController* input = InputController::Instance();
    return input ? input->CurrentCursorPosition : engine::Vector2();
}

void SetBoneMode(engine::SkeletonUtilityBone* bone, engine::SkeletonBoneMode mode)
{
    if (bone)
        bone->SetMode(mode);
}
} // namespace

void Slame::Start()
{
    InteractableObject::Start();
    Play(Animator.Get(), "01 - idle", true);
}

void Slame::OnMouseClick()
{
    // Cleared first, so the base class's click handling already finds it false.
    Active = false;
    InteractableObject::OnMouseClick();
}

void Slame::OnPointerDown(engine::PointerEventData&)
{
    if (InputController* input = InputController::Instance())
        input->Dragging = true;
    // Taken from where the bone is now, so a press during a return continues from the half-sprung
    // pose.
    if (engine::Transform* b = BoneTransform.Get())
        _startingBonePos = {b->position().x, b->position().y};
    _startingCursorPos = Cursor();
    SetBoneMode(Bone.Get(), engine::SkeletonBoneMode::Override);
    Play(Animator.Get(), "03 - stretches idle", true);
    PlayClip(SoundHelper.Get(), "stretching");
    // A return left running would go on moving the bone and would set it back to Follow in the
    // middle of the new hold.
    StopRoutine("Return");
    _clicked = true;
}

void Slame::Update()
{
    InteractableObject::Update();
    if (!_clicked)
        return;
    // Measured from the press and not from the last frame, so moving the cursor back to its
    // starting point undoes the stretch.
    const engine::Vector2 travel = Cursor() - _startingCursorPos;
    // The limits are divisors and must not be zero. With MaxXOffsetCursor 2 and a travel of -1 the
    // curve is read at 0.5, and side, here -1, restores the direction that abs removed.
    const float a = DragCurve.Evaluate(std::abs(travel.x) / MaxXOffsetCursor);
    const float b = DragCurve.Evaluate(std::abs(travel.y) / MaxYOffsetCursor);
    const float side = travel.x >= 0.0f ? 1.0f : -1.0f;
    if (engine::Transform* bone = BoneTransform.Get())
    {
        // Only a downward pull stretches the slime.
        const float dy = engine::Mathf::Lerp(0.0f, MaxYOffsetBone, travel.y > 0.0f ? 0.0f : b);
        const float dx = side * engine::Mathf::Lerp(0.0f, MaxXOffsetBone, a);
        bone->SetPosition({_startingBonePos.x + dx, _startingBonePos.y + dy, bone->position().z});
    }
    GetTransform()->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, side * engine::Mathf::Lerp(0.0f, MaxRotationOffset, a)));
}

void Slame::OnPointerUp(engine::PointerEventData&)
{
    if (!_collected)
    {
        _collected = true;
        if (HintWindowController* hints = HintWindowController::Instance())
            hints->AddToCollection(CollectionPrefab, "Slame", false);
    }
    // While this is set, Update places the bone and the tilt each frame, which would work against
    // the return.
    _clicked = false;
    if (InputController* input = InputController::Instance())
        input->Dragging = false;
    StartRoutine("Return", Return(kReturnTime));
    Play(Animator.Get(), "01 - idle", true);
}

engine::Routine Slame::Return(float duration)
{
    float tilt = GetTransform()->localEulerAngles().z;
    // An angle above 180 stands for a tilt to the other side: 350 becomes -10, so the slime turns
    // back by 10 degrees and not by 350.
    if (tilt > 180.0f)
        tilt -= 360.0f;
    engine::Transform* bone = BoneTransform.Get();
    const engine::Vector3 from = bone ? bone->localPosition() : engine::Vector3();
    // Steps before it waits, so k is above 0 from the first step, and the last step can pass 1:
    // frames of 0.04 over 0.1 give 0.4, 0.8, 1.2.
    for (float t = 0.0f; t < duration;)
    {
        t += engine::Time::deltaTime();
        const float k = t / duration;
        GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, engine::Mathf::Lerp(tilt, 0.0f, k)));
        if (engine::Transform* b = BoneTransform.Get())
            b->SetLocalPosition({engine::Mathf::Lerp(from.x, kBoneRest.x, k), engine::Mathf::Lerp(from.y, kBoneRest.y, k),
                                 from.z});
        co_await engine::WaitForEndOfFrame();
    }
    // Left until the steps are done, since the animation would take over a following bone.
    SetBoneMode(Bone.Get(), engine::SkeletonBoneMode::Follow);
    PlayClip(SoundHelper.Get(), "shrink_down");
}

} // namespace location2
