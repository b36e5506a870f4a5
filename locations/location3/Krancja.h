#pragma once
// The storyteller of the market: a tap from anywhere plays its bubble and records it for the storytellers' achievement.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Krancja : public InteractableObject
{
    ENGINE_CLASS(Krancja, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void PointerCursor() override {}
    void OnUse() override {}

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SpeechBubble> Bubbles;

    static constexpr const char* kTellerKey = "Kran";

private:
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
