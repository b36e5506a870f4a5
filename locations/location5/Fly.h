#pragma once
// A fly of the first screen: collected at its first tap; between reactions it alternates at random
// between its two idles and keeps its idle hum looping.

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

class Fly : public InteractableObject
{
    ENGINE_CLASS(Fly, InteractableObject)

public:
    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    bool _collected = false;
};

} // namespace InteractableObjects::Location5
