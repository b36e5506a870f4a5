#pragma once
// The boss. He hops between seven anchors: appears, loops his breaking animation a few times and
// vanishes again. A projectile that reaches the anchor it was fired at while he is up there breaks
// the part of his machine at that anchor; after six breaks he keeps to the last anchor, and the
// seventh hit ends the game with the flash that loads the final movie.

#include <functional>
#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class SkeletonGraphic;
class TrackEntry;
struct SkeletonEvent;
}

namespace location1pp
{

class EvilGuy : public InteractableObject
{
    ENGINE_CLASS(EvilGuy, InteractableObject)

public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnMouseClick() override;
    void PointerCursor() override {}

    void Intro();
    // A projectile aimed at anchor `shootGoalIndex` has arrived.
    void Shoot(int shootGoalIndex);

    // The boss himself: his skeleton's transform, which hops between the anchors (the component's
    // own object stays put); his own transform without a skeleton.
    engine::Transform* BossTransform() const;

    // "Location_1'' - pos_<index + 1><suffix>".
    static std::string PosAnimation(int index, const char* suffix);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> MechAnimator;
    engine::Array<engine::Handle<engine::Transform>> Positions;
    engine::Array<std::string> BrokeParts;
    bool Appear = false;
    engine::AnimationCurve ShakeCurve;
    engine::AnimationCurve CameraInCurve;
    engine::Handle<engine::SkeletonAnimation> OilToDisable;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<engine::SkeletonGraphic> Flash;
    engine::Handle<SoundHelperObject> MainSound;
    engine::Handle<engine::GameObject> ToDisable;
    engine::Array<engine::Handle<SoundHelperObject>> ToDisableSound;

    bool _loaded = false;
    int _currentPos = 0;
    int _counter = 0;
    engine::Array<bool> _activePos;
    int _alreadyBroken = 0;
    bool _noLimits = false;

private:
    void RestoreChecked();
    void ChooseNewPosition();
    void SitAtAnchor();
    void PlayAppear();
    void Leave(bool hit);
    void OnComplete(engine::TrackEntry* entry);
    void OnStarted(engine::TrackEntry* entry);
    void OnEvent(const engine::SkeletonEvent& e);
    void BreakingSound();
    void StartEnding();
    engine::Routine EndingRoutine();
    engine::Routine ShakeRoutine();

    // The scene's values, taken before a restore writes over them.
    int _sceneCurrentPos = 0;
    int _sceneAlreadyBroken = 0;
    engine::Array<bool> _sceneActivePos;
    std::function<void()> _dropStart;
};

} // namespace location1pp
