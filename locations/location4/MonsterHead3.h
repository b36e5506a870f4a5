/*
 * Declares an interactable that overrides its hooks for clicks, use and item drops, with handles
 * to the scene objects it works on and one public flag, Bandaged, for its progress. Forward
 * declarations are enough because the types are only named in handles and pointers here.
 */
#pragma once
// The third monster head: bandaged, it transforms and scares the last seagull away.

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

class Seagulls;

class MonsterHead3 : public InteractableObject
{
    ENGINE_CLASS(MonsterHead3, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    // The empty body keeps the base version from running for this object.
    void PointerCursor() override {}

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    // Qualified because the member has the same name as its type.
    engine::Handle<location4::Seagulls> Seagulls;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<engine::GameObject> BubbleBig;
    bool Bandaged = false;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine Transform();
};

} // namespace location4
