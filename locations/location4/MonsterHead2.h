#pragma once
// The second monster head, held by the little girl with the cup: once she has let go, it hands out
// its bandage and scares a seagull away.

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

class Seagulls;

class MonsterHead2 : public InteractableObject
{
    ENGINE_CLASS(MonsterHead2, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void PointerCursor() override {}

    // The girl has let go of it.
    void FreeFromGirl();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location4::Seagulls> Seagulls;
    InventoryObjectRef ToAdd;
    engine::Handle<engine::GameObject> BubbleBig;
    bool FreedFromGirl = false;
    bool FreedFromBandage = false;

private:
    void OnComplete(engine::TrackEntry* entry);
    void MoveBack();
    engine::Routine ScareBird();
};

} // namespace location4
