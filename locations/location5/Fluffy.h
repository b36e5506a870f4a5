#pragma once
// A sleeping fluff ball: the first tap collects it and wakes it; woken, it idles and reacts with
// its second set of animations until the scene is loaded again.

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

class Fluffy : public InteractableObject
{
    ENGINE_CLASS(Fluffy, InteractableObject)

public:
    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);
    bool Woken() const { return _woken; }

    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    bool _collected = false;
    bool _woken = false;
};

} // namespace InteractableObjects::Location5
