#pragma once
// The pipe creature: every tap makes it react on the spot; the first one adds it to the book.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Pipe : public InteractableObject
{
    ENGINE_CLASS(Pipe, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    // The template the collection book shows for this creature.
    std::string CollectionPrefab;
    engine::Handle<SoundHelperObject> SoundHelper;

    bool Collected() const { return _collected; }

private:
    void OnComplete(engine::TrackEntry* entry);

    bool _collected = false;
};

} // namespace location4
