#pragma once
// The spiritual tent, right of the three: lit by the intro, it opens the talking-board minigame when the
// player walks up; its win counts one part of the lock and closes its curtains for good.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class CombinationLock;
class CutsceneIntro;

class SpiritualBoard : public InteractableObject
{
    ENGINE_CLASS(SpiritualBoard, InteractableObject)

public:
    void OnUse() override;
    void Start() override;
    void OnMouseClick() override;

    void TurnLightsOn();
    void TurnLightsOff();
    void OnSolved();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<InteractableObjects::Location7::CombinationLock> CombinationLock;
    engine::Handle<engine::GameObject> Minigame;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> CurtainsAnimator;
    engine::Handle<CutsceneIntro> Cutscene;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineLeft;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineRight;
    bool _solved = false;
    // The current stage, 0 to 2; 3 once won.
    int Stage = 0;

};

} // namespace InteractableObjects::Location7
