#pragma once
// Unlocks the mushrooms' achievement each time their "animation2" completes.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class MushroomsAchievementListener : public engine::Behaviour
{
    ENGINE_CLASS(MushroomsAchievementListener, engine::Behaviour)

public:
    void Start() override;
    void OnComplete(engine::TrackEntry* entry);

private:
    engine::Handle<engine::SkeletonAnimation> _animator;
};

} // namespace location1
