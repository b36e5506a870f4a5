/*
 * Keeps a group of skeletons in step on one of two idle clips. The first skeleton's completion
 * event triggers one random choice, which is then played on the whole group, so the chain carries
 * itself on.
 */
#include "locations/location1/DecorativeEye.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(DecorativeEye, "InteractableObjects.Location1.DecorativeEye")
{
    builder.Field("Animators", &DecorativeEye::Animators);
    builder.Field("k", &DecorativeEye::k);
    builder.Private("_animations", &DecorativeEye::_animations);
}

DecorativeEye::DecorativeEye() : _animations(engine::Array<std::string>::Of({"idle_1", "idle_2"})) {}

void DecorativeEye::Start()
{
    if (Animators.Length() == 0)
        return;
    ListenComplete(Animators[0].Get(), this, &DecorativeEye::OnComplete);
    Choose({});
    // One offset is drawn for all, so the group doesn't start on the first frame yet stays in
    // step.
    float start = engine::Random::Range(0.0f, 0.5f);
    for (auto& a : Animators)
        if (engine::SkeletonAnimation* s = a.Get(); s && s->IsValid())
            s->Advance(start);
}

void DecorativeEye::Choose(const std::string& previous)
{
    size_t a = static_cast<size_t>(engine::Random::Range(0, 2));
    if (_animations[a] == previous)
    {
        // Drawing idle_1 after idle_1 makes k 1 and is allowed; a third idle_1 makes k 2, and 1 -
        // a turns index 0 into 1, idle_2. This needs exactly two clips.
        ++k;
        if (k > 1)
            a = 1 - a;
    }
    else
        k = 0;
    for (auto& s : Animators)
        skeleton::Play(s.Get(), 0, _animations[a], false);
}

void DecorativeEye::OnComplete(engine::TrackEntry* entry)
{
    if (entry)
        Choose(entry->AnimationName());
}

} // namespace location1
