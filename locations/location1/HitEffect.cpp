/*
 * Plays "hit" once on track 0 and destroys its own game object when the clip completes, so whoever
 * spawns it has nothing to clean up.
 */
#include "locations/location1/HitEffect.h"

#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(HitEffect, "InteractableObjects.Location1.HitEffect")
{
    builder.Field("Animator", &HitEffect::Animator);
}

void HitEffect::Start()
{
    ListenComplete(Animator.Get(), this, &HitEffect::OnComplete);
    skeleton::Play(Animator.Get(), 0, "hit", false);
}

// The entry is not checked, because "hit" is the one clip this class plays.
void HitEffect::OnComplete(engine::TrackEntry*) { engine::Engine::Destroy(GetGameObject()); }

} // namespace location1
