#pragma once
// The cable creature held on the wires board; the solved board lets it fall free.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class BezierSpline;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class RadioGun;
class SaveHelper;

class Snake : public engine::Behaviour
{
    ENGINE_CLASS(Snake, engine::Behaviour)

public:
    void Start() override;
    void Free();

    engine::Handle<location1pp::RadioGun> Copter;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1pp::SaveHelper> ToActivate;
    engine::Handle<BezierSpline> Spline;

private:
    bool _free = false;
};

} // namespace location1pp
