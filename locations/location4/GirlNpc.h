#pragma once
// The little girl with the cup who holds the second monster head: a lollipop makes her leave.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class MonsterHead2;

class GirlNpc : public InteractableObject
{
    ENGINE_CLASS(GirlNpc, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    void PointerCursor() override {}

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location4::MonsterHead2> MonsterHead2;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> BubbleBigCupGirl;
    engine::Handle<SpeechBubble> CubeBubble;
    bool Freed = false;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine TakeLollipop();

    uint64_t _listening = 0;
};

} // namespace location4
