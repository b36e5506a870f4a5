#pragma once
// A creature of the first screen: its first tap puts it into the collection book; every tap while
// it is free plays its click reaction.

#include <string>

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

class Leika : public InteractableObject
{
    ENGINE_CLASS(Leika, InteractableObject)

public:
    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    std::string CollectionPrefab;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    bool _collected = false;
};

} // namespace InteractableObjects::Location5
