#pragma once
// Eyes in a closet that blink on a short schedule, now and then in between, and when tapped.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class ClosetEyes : public engine::Behaviour
{
    ENGINE_CLASS(ClosetEyes, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick();
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    engine::Routine Animate();

    float _t = 0.0f;
    float _nextT = 0.0f;
};

} // namespace location1
