#pragma once
// The heater of the second screen: a tap plays its click reaction; its skeleton and sound player
// are also driven by the middle lever.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class Heater : public InteractableObject
{
    ENGINE_CLASS(Heater, InteractableObject)

public:
    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
};

} // namespace InteractableObjects::Location5
