#pragma once
// A freed creature that walks to the gun along its spline, plays its attach animation, reports to
// the gun and settles on it. With WaitForOthers it walks on the spot until the gun holds both the
// amplifier and the radio. A restore that says it is in puts it on the gun at once.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class BezierSpline;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class PlateMover;
class RadioGun;

class Connecter : public engine::Behaviour
{
    ENGINE_CLASS(Connecter, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void LoadOnCopter();

    engine::Handle<BezierSpline> Spline;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1pp::RadioGun> RadioGun;
    engine::Vector3 PosOnCopter;
    engine::Handle<location1pp::PlateMover> PlateMover;
    engine::Handle<engine::Transform> Root;
    bool ResetToLocal = false;
    bool WaitForOthers = false;
    int Index = 0;
    std::string AttachAnimation;
    std::string WalkAnimation;
    std::string IdleAnimation;
    bool OnLoad = false;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine WaitRoutine();
    engine::Routine WalkInRoutine();
    void Settle();
    void ResetLocal();
};

} // namespace location1pp
