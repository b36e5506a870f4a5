#pragma once
// The picture-part puzzle tent, in the middle: lit by the intro, it opens the part puzzle when the
// player walks up; once won its figure walks off and the curtains close for good.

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

class PuzzleBoard : public InteractableObject
{
    ENGINE_CLASS(PuzzleBoard, InteractableObject)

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
    engine::Handle<engine::SkeletonAnimation> DudeAnimator;

private:
    void OnDudeComplete(engine::TrackEntry* entry);
    void SetDudeDepth(float z);
};

} // namespace InteractableObjects::Location7
