#pragma once
// The grandmother of the forest: frozen on her intro's first frame until the totem wakes her, then
// idling. Her conversation with the girl hands out the location's three goals at its first close;
// the cube head only gets a short bubble. She reacts to the chameleon's growth.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Grandmother : public InteractableObject
{
    ENGINE_CLASS(Grandmother, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    void OnUse() override;
    void PointerCursor() override {}

    // The totem's wake-up call: her intro runs on from its frozen first frame.
    void StartIntro();
    // sizeDropped: the chameleon's carrot count after the feeding.
    void ChameleonGrowth(int sizeDropped);
    void TaskCompleted();
    void StartLaugh();
    // Run at every close of her dialogue box; hands out the goals once.
    void checkoutGoals();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<SpeechBubble> CubeBubble;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion3;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion3;

private:
    void OnComplete(engine::TrackEntry* entry);
    void ListenToCompletions();
    void TalkAsCube();

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
    bool _introPlayed = false;
    bool _dialogFinished = false;
    bool _listening = false;
};

} // namespace location6
