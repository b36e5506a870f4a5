#pragma once
// The lever that switches the conveyor belt on and off; either form pulls it, and its skeleton's
// completion hands the new position to the belt.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class ConveyerBelt;

class Lever : public InteractableObject
{
    ENGINE_CLASS(Lever, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override { InteractableObject::OnMouseClick(); }
    engine::Routine Use();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<ConveyerBelt> ConnectedBelt;
    bool On = false;
    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location1
