#pragma once
// The illusionist on the stage: after the intro he idles with three idles chosen at random, makes
// his win gesture for every tent won, and talks when used: with the girl through a dialogue
// object, with the cube head in a speech bubble while the player stands in the talking state.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Illusionist : public InteractableObject
{
    ENGINE_CLASS(Illusionist, InteractableObject)

public:
    void OnUse() override;
    void Start() override;
    void OnMouseOn() override {}
    void OnMouseClick() override;

    void Init();
    void ModalCompleted();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<SpeechBubble> CubeBubble;
    float _t = 0.0f;
    float RandomlyActivateMin = 0.0f;
    float RandomlyActivateMax = 0.0f;

private:
    void OnComplete(engine::TrackEntry* entry);
    void handleCubeBubble();
    void handleCubeBubbleSkip();
    void DropBubbleHandlers();

    bool _listening = false;
    uint64_t _endToken = 0;
    uint64_t _skipToken = 0;
};

} // namespace InteractableObjects::Location7
