#pragma once
// The sleeping bloodworm that carries the hero on: given the coffee by the girl, it plays the outro
// and the game fades to black and loads the next transition scene.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
} // namespace engine

namespace location4
{

class Bloodworm : public InteractableObject
{
    ENGINE_CLASS(Bloodworm, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<SpeechBubble> Bubble2;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Wait();
};

} // namespace location4
