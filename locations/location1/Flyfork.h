#pragma once
// A fly-fork creature that twitches when tapped; the first tap enters it into the collection.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class Flyfork : public InteractableObjectMini
{
    ENGINE_CLASS(Flyfork, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string CollectionPrefab;

private:
    bool _collected = false;
};

} // namespace location1
