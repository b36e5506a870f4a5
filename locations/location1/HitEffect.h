#pragma once
// The burst where a cannon bullet strikes a hit zone: plays "hit" once and removes itself.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class HitEffect : public engine::Behaviour
{
    ENGINE_CLASS(HitEffect, engine::Behaviour)

public:
    void Start() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
};

} // namespace location1
