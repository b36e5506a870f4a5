/*
 * Starts the grass animation at a random point and returns it to its idle once the mole's run has
 * finished; other completed animations are left alone.
 */
#include "locations/location2/GrassHelp.h"

#include "engine/core/Random.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(GrassHelp, "InteractableObjects.Location2.GrassHelp")
{
    builder.Field("Animator", &GrassHelp::Animator).DontSave();
}

void GrassHelp::Start()
{
    engine::SkeletonAnimation* s = Animator.Get();
    ListenComplete(s, this, &GrassHelp::OnComplete);
    // The random offset of up to one second keeps several copies from moving in step; without a
    // current track nothing is shifted.
    if (engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(0) : nullptr)
        e->SetTrackTime(engine::Random::Range(0.0f, 1.0f));
}

void GrassHelp::OnComplete(engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "mole_runs2")
        Play(Animator.Get(), "idle", true);
}

} // namespace location2
