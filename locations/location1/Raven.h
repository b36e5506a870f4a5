#pragma once
// A raven that plays one of its two actions when tapped, alternating, and keeps idling by itself;
// the first tap enters it into the collection.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class Raven : public InteractableObjectMini
{
    ENGINE_CLASS(Raven, InteractableObjectMini)

public:
    Raven();
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string CollectionPrefab;

private:
    int _curActive = 0;
    engine::Array<std::string> _activeAnims;
    bool _collected = false;
};

} // namespace location1
