#pragma once
// The prisoner: on the first talk he hands over an empty test tube; a tube that holds the lab's
// first recipe frees him, any other earns an achievement and a failed reaction.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class ChemicalLab;

class Prisoner : public InteractableObject
{
    ENGINE_CLASS(Prisoner, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void PointerCursor() override {}
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    void OnComplete(engine::TrackEntry* entry);
    bool Gone() const { return _gone; }

    engine::Handle<::Location1_::ChemicalLab> ChemicalLab;
    engine::Handle<engine::GameObject> BubbleBig;
    InventoryObjectRef EmptyTube;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::GameObject> UIToActivateOnClick;
    engine::Handle<engine::GameObject> UIToDeactivateOnClick;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;

private:
    void Idle();
    void Collider(bool on);
    engine::Routine Story();
    engine::Routine ReactOnPotion(bool cube);
    engine::Routine Reaction(bool win, float delay);

    bool _tubeGiven = false;
    bool _gone = false;
};

} // namespace Location1_
