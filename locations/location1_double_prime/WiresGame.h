#pragma once
// The wires panel: four bundles of three wires, one light per bundle telling which wire to cut, a
// timer and the scissors. Four correct cuts in one deal solve it; a wrong cut or the timeout closes
// the doors for a second and deals anew.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class Graphic;
class SkeletonGraphic;
}

namespace location1pp
{

class WireBundle;
class WiresBoard;

class WiresGame : public engine::Behaviour
{
    ENGINE_CLASS(WiresGame, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Close(bool solved);
    void ResetState(bool fast, bool timer);
    void OnCorrectBundle(int index, int cutIndex);
    void OnIncorrectBundle();
    // The bundle's cut: the scissors cut, and at their event the cut is judged.
    void Cut(WireBundle* bundle, int index);

    bool RoundStarted() const { return _roundStarted; }
    float CompletionTime() const { return _completionTime; }
    bool Corrects(int i) const { return _corrects.IsNull() ? false : _corrects[static_cast<size_t>(i)]; }

    engine::Handle<engine::Animator> AnimatorMove;
    engine::Handle<engine::SkeletonGraphic> BoardAnimator;
    engine::Handle<engine::SkeletonGraphic> ScissorsAnimator;
    engine::Handle<engine::SkeletonGraphic> TimerAnimator;
    engine::Array<engine::Handle<engine::SkeletonGraphic>> TubeAnimators;
    engine::Array<engine::Handle<WireBundle>> WireBundles;
    engine::Array<engine::Handle<engine::Transform>> WireBundlePlaces;
    engine::Handle<location1pp::WiresBoard> WiresBoard;
    bool BlockClicks = false;
    engine::Array<engine::Handle<engine::GameObject>> CabelEffect;
    engine::Array<engine::Handle<engine::Graphic>> TubeEffect;
    engine::Handle<SoundHelperObject> soundHelper;
    float _startAngle = 0.0f;
    float _endAngle = -360.0f;

private:
    engine::Routine ResetRoutine(bool closeDoors);
    void Deal();
    void SetHand(float degrees);
    engine::Routine Steam(int index);
    engine::Routine ExitRoutine(bool solved);

    float _progress = 0.0f;
    float _t = 0.0f;
    float _completionTime = 0.0f;
    engine::Array<bool> _corrects;
    bool _roundStarted = false;
    bool _exit = false;
};

} // namespace location1pp
