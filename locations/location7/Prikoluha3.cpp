/*
 * Swaps a looping idle for a one-shot jump on the same track, so each replaces the other. Usable
 * stays false from the tap until the completion listener brings the idle back.
 */
#include "locations/location7/Prikoluha3.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Prikoluha3, "InteractableObjects.Location7.Prikoluha3")
{
    builder.Field("Animator", &Prikoluha3::Animator).DontSave();
}

void Prikoluha3::Start()
{
    InteractableObjectMini::Start();
    // A save taken mid-jump holds Usable false, and nothing would set it back.
    Usable = true;
    skeleton::OnComplete(Animator.Get(), this, &Prikoluha3::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
}

void Prikoluha3::OnMouseClick()
{
    if (!Usable)
        return;
    skeleton::Play(Animator.Get(), 0, "jump", false);
    Usable = false;
}

void Prikoluha3::OnComplete(engine::TrackEntry* entry)
{
    // Both jumps end the same way. This class never plays "cutscene_jump" itself, but it still has
    // to return to the idle afterwards.
    if (!entry || (entry->AnimationName() != "jump" && entry->AnimationName() != "cutscene_jump"))
        return;
    skeleton::Play(Animator.Get(), 0, "idle", true);
    Usable = true;
}

} // namespace InteractableObjects::Location7
