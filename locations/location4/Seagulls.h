#pragma once
// Three seagulls on the spoon: each monster head scares one away (right, middle, left, whatever
// the head), and the spoon can be taken when none is left.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Seagulls : public InteractableObject
{
    ENGINE_CLASS(Seagulls, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    // One bird flies off.
    void RemoveBird();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    int BirdsLeft = 3;
    bool SpoonTaken = false;
    InventoryObjectRef ToAdd;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine HideLater();
};

} // namespace location4
