#pragma once
// The glade's lamps: three idle loops on three tracks, each with its loop sound.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location6
{

class Lamps : public engine::Behaviour
{
    ENGINE_CLASS(Lamps, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
};

} // namespace location6
