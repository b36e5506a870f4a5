#pragma once
// A decorative light effect of the forest (not a timed player effect): it idles, now and then
// fades out, stays hidden a second and fades in again.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Effect : public engine::Behaviour
{
    ENGINE_CLASS(Effect, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;

private:
    void OnComplete(engine::TrackEntry* entry);

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
    bool _disabled = false;
};

} // namespace location6
