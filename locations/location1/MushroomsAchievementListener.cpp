/*
 * Start takes the skeleton from its own object and subscribes OnComplete to it; after that each
 * finished animation is judged by its name alone, with no count or flag kept here.
 */
#include "locations/location1/MushroomsAchievementListener.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MushroomsAchievementListener, "InteractableObjects.Location1.MushroomsAchievementListener") {}

void MushroomsAchievementListener::Start()
{
    _animator = GetComponent<engine::SkeletonAnimation>();
    ListenComplete(_animator.Get(), this, &MushroomsAchievementListener::OnComplete);
}

void MushroomsAchievementListener::OnComplete(engine::TrackEntry* entry)
{
    // Other animations of the same skeleton arrive here too, so the name has to be checked.
    if (entry && entry->AnimationName() == "animation2")
        critters::Unlock(AchievementsBase::AchievementsEnum::DOUBLE_CLICKED_AMANITAS_L1);
}

} // namespace location1
