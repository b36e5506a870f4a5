#pragma once
// The outdoor half of the outro: the heroine leaves, a dialogue, seven figures jump out one after
// another, then the object that fades out and leaves the location is switched on.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class OutroHelper1 : public engine::Behaviour
{
    ENGINE_CLASS(OutroHelper1, engine::Behaviour)

public:
    void Play();

    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<engine::GameObject> OutroObject;
    engine::Handle<engine::Transform> PosGirl;
    engine::Handle<engine::SkeletonAnimation> JunkleO;
    engine::Handle<engine::SkeletonAnimation> GilrO;
    engine::Handle<engine::SkeletonAnimation> GilrO2;
    engine::Handle<engine::SkeletonAnimation> MoleO;
    engine::Handle<engine::SkeletonAnimation> Mole1;
    engine::Handle<engine::SkeletonAnimation> Mole2;
    engine::Handle<engine::SkeletonAnimation> Mole3;
    engine::Handle<engine::SkeletonAnimation> Mole4;
    engine::Handle<engine::SkeletonAnimation> Mole5;
    engine::Handle<engine::SkeletonAnimation> Mole6;
    engine::Handle<engine::SkeletonAnimation> Mole7;

private:
    engine::Routine Outdoor();
};

} // namespace location2
