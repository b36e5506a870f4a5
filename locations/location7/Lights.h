#pragma once
// One string of the fair's lights: dark ("idle off") until switched on, lit ("idle") once its
// "turn on" has played, dark again after "turn off".

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Lights : public engine::Behaviour
{
    ENGINE_CLASS(Lights, engine::Behaviour)

public:
    void Start() override;
    void LightsOn(bool fast);
    void LightsOff();

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace InteractableObjects::Location7
