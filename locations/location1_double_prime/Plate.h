#pragma once
// The plate creature held in the mill; the crushed mill frees it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class RadioGun;
class SaveHelper;

class Plate : public engine::Behaviour
{
    ENGINE_CLASS(Plate, engine::Behaviour)

public:
    void SetFree();
    void Free();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1pp::SaveHelper> ToActivate;
    engine::Handle<location1pp::RadioGun> Copter;
};

} // namespace location1pp
