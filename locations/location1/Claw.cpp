/*
 * Plays one animation and sound per accepted click, with Usable as the lock between them.
 * OnMouseClick clears it and the skeleton's completion callback sets it again, so the subscription
 * made in Start is what makes repeated clicks possible.
 */
#include "locations/location1/Claw.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Claw, "InteractableObjects.Location1.Claw")
{
    builder.Field("AnimationSystem", &Claw::AnimationSystem);
    builder.Field("SoundHelper", &Claw::SoundHelper);
}

// No base start-up: the claw only listens to its skeleton.
void Claw::Start() { ListenComplete(AnimationSystem.Get(), this, &Claw::OnComplete); }

void Claw::OnMouseClick()
{
    if (!Usable)
        return;
    // Cleared before playback starts, so further clicks are ignored until OnComplete.
    Usable = false;
    critters::Unlock(AchievementsBase::AchievementsEnum::CLICKED_ON_CLAW_L1);
    skeleton::Play(AnimationSystem.Get(), 0, "animation", false);
    critters::Sound(SoundHelper.Get(), "click");
}

// The track entry is not examined, so completion of any animation reported here unlocks the claw.
void Claw::OnComplete(engine::TrackEntry*) { Usable = true; }

} // namespace location1
