#pragma once
// Suckers that play one of two actions at random when tapped; the first tap enters them into the
// collection.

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

class Suckers : public InteractableObjectMini
{
    ENGINE_CLASS(Suckers, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string CollectionPrefab;

private:
    bool _animating = false;
    bool _collected = false;
};

} // namespace location1
