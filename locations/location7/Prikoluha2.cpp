/*
 * Keeps the looping idle on track 0 and plays a one-shot reaction on track 1 above it. A tap stops
 * the idle's clock and clears Usable. The completion listener hooked up in Start undoes both.
 */
#include "locations/location7/Prikoluha2.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Prikoluha2, "InteractableObjects.Location7.Prikoluha2")
{
    builder.Field("Animator", &Prikoluha2::Animator).DontSave();
}

void Prikoluha2::Start()
{
    InteractableObjectMini::Start();
    // A save taken during the reaction holds Usable false, and nothing would set it back.
    Usable = true;
    skeleton::OnComplete(Animator.Get(), this, &Prikoluha2::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle_WITH_ROOT", true);
}

void Prikoluha2::OnMouseClick()
{
    if (!Usable)
        return;
    skeleton::Play(Animator.Get(), 1, "reaction", false);
    // The idle entry stays on its track at time scale 0, so it later resumes from the same pose
    // instead of restarting.
    if (engine::TrackEntry* idle = skeleton::Current(Animator.Get(), 0))
        idle->SetTimeScale(0.0f);
    Usable = false;
}

void Prikoluha2::OnComplete(engine::TrackEntry* entry)
{
    // The listener hears the whole skeleton, so entries other than the reaction are passed over.
    if (!entry || entry->AnimationName() != "reaction")
        return;
    if (engine::TrackEntry* idle = skeleton::Current(Animator.Get(), 0))
        idle->SetTimeScale(1.0f);
    skeleton::ClearTrack(Animator.Get(), 1);
    Usable = true;
}

} // namespace InteractableObjects::Location7
