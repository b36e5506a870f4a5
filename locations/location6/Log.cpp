/*
 * Runs a breakable log from the click to its removal. A click sets Active from the cube test,
 * OnUse locks the log and plays the break, and the completion callback records Down and switches
 * on the colliders behind it. Start rebuilds either end state from Down, the one field registered
 * here without DontSave.
 */
#include "locations/location6/Log.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Log, "InteractableObjects.Location6.Log")
{
    builder.Field("ToEnable", &Log::ToEnable).DontSave();
    builder.Field("Animator", &Log::Animator).DontSave();
    builder.Field("AnimationID", &Log::AnimationID).DontSave();
    builder.Field("BranchAnimation", &Log::BranchAnimation).DontSave();
    builder.Field("Down", &Log::Down);
}

void Log::EnableFreed() const
{
    for (const auto& c : ToEnable.Items())
        Enable(c.Get(), true);
}

void Log::Start()
{
    InteractableObject::Start();
    if (Down)
    {
        // The colliders' state is not saved by this class, so a log already down frees them again
        // on each start.
        EnableFreed();
        GetGameObject()->SetActive(false);
    }
    else
    {
        // A checkpoint taken while it broke saved it unusable; standing, it must take the cube again.
        Usable = true;
        Enable(GetGameObject()->GetComponent<engine::Collider2D>(), true);
    }
    ListenComplete(Animator.Get(), this, &Log::OnComplete);
}

void Log::OnMouseClick()
{
    Active = IsCube();
    InteractableObject::OnMouseClick();
}

void Log::OnUse()
{
    // Tested again because use is a separate call from the click that set Active.
    if (!IsCube())
        return;
    // Locked before the animation starts, so the log cannot be used twice while it breaks.
    Usable = false;
    Enable(GetGameObject()->GetComponent<engine::Collider2D>(), false);
    Call(AnimationID, true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->ClearTargets();
    Play(Animator.Get(), 0, BranchAnimation, false);
}

void Log::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // Other animations finishing on the same skeleton must not remove the log.
    if (name != "br1_cube_break" && name != "br2_cube_break" && name != "br3_cube_break" && name != "br4_cube_break")
        return;
    Down = true;
    GetGameObject()->SetActive(false);
    EnableFreed();
}

} // namespace location6
