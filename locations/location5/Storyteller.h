#pragma once
// The mountain's storyteller: talking to it records "Hawk" among the storytellers met (once) and
// opens its dialogue (every time).

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SpeechBubbleBig;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class Storyteller : public InteractableObject
{
    ENGINE_CLASS(Storyteller, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void PointerCursor() override {}
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SpeechBubbleBig> Bubble;
};

} // namespace InteractableObjects::Location5
