#pragma once
// The amplifier creature held by the form puzzle. Set free when the third lock breaks, it runs to
// the gun along its spline once its release animation has played, and unblocks the scene.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class BezierSpline;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
}

namespace location1pp
{

class RadioGun;
class SaveHelper;

class Radio : public engine::Behaviour
{
    ENGINE_CLASS(Radio, engine::Behaviour)

public:
    void Start() override;
    void OnDisable() override;
    void SetFree();
    void Free();
    bool IsFree() const { return _free; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1pp::RadioGun> Copter;
    engine::Handle<BezierSpline> Spline;
    engine::Handle<location1pp::SaveHelper> SaveHelper;

private:
    bool OnComplete(engine::TrackEntry* entry);
    engine::Routine RunToGun();

    bool _free = false;
};

} // namespace location1pp
