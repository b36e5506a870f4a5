/*
 * Plays the vase's disappearance in steps: OnUse records it and starts Touch, Touch waits and
 * plays the clip, and OnComplete switches the object off when that clip ends.
 */
#include "locations/location4/Vase.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Vase, "InteractableObjects.Location4.Vase")
{
    builder.Field("soundHelper", &Vase::soundHelper).DontSave();
    builder.Field("Animator", &Vase::Animator).DontSave();
    builder.Private("_flowerCollected", &Vase::_flowerCollected);
    builder.Private("_listening", &Vase::_listening).DontSave();
}

void Vase::Start()
{
    InteractableObject::Start();
    // The flag is set as soon as the vase is used, so a save made during the scene loads with the
    // vase already gone.
    if (_flowerCollected)
        GetGameObject()->SetActive(false);
    else
        Play(Animator.Get(), "idle", true);
}

void Vase::OnMouseClick()
{
    Active = !_flowerCollected;
    InteractableObject::OnMouseClick();
}

void Vase::OnUse()
{
    // Set before the routine starts, so a click during its wait finds the vase inactive.
    _flowerCollected = true;
    StartRoutine("Touch", Touch());
    InteractableObject::OnUse();
}

engine::Routine Vase::Touch()
{
    const bool cube = IsCube();
    Broadcast("crystal");
    Sound(soundHelper.Get(), cube ? "touch_cube" : "touch_girl");
    // Gives the touch time to play before the flower goes: 1.0 second for the cube, 0.9 for the
    // girl.
    co_await engine::WaitForSeconds(cube ? 1.0 : 0.9);
    if (_listening == 0)
        _listening = OnCompleteOf(Animator.Get(), this, &Vase::OnComplete);
    Play(Animator.Get(), "disappear", false);
    Sound(soundHelper.Get(), "disappear");
}

void Vase::OnComplete(engine::TrackEntry* entry)
{
    // The listener hears each clip on this skeleton, and only the end of "disappear" may hide the
    // object.
    if (entry->AnimationName() != "disappear")
        return;
    if (Animator && Animator->GetAnimationState())
        Animator->GetAnimationState()->OnComplete.Remove(_listening);
    _listening = 0;
    GetGameObject()->SetActive(false);
}

} // namespace location4
