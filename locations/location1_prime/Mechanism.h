#pragma once
// The location's machine by the hoover: it loops its working animation after every other one.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Mechanism : public InteractableObject
{
    ENGINE_CLASS(Mechanism, InteractableObject)

public:
    void Start() override;
    void HooverUsed(bool suckPtenec);
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
};

} // namespace Location1_
