#pragma once
// One grass tuft of the yard: it sways out of step with the others and settles after a mole ran
// through it.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class GrassHelp : public engine::Behaviour
{
    ENGINE_CLASS(GrassHelp, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location2
