/*
 * Collects the reports of opened leaves and sets off the ending once the last flag is set.
 * Activate makes the leaves draggable, each leaf then calls OnLeafOpened with its Index, and that
 * call marks the entry and checks the whole array. AllLeavesOpened keeps the ending from running
 * twice.
 */
#include "locations/location1/LeavesMachine.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location1/DrawRedLine.h"
#include "locations/location1/Leaf.h"
#include "locations/location1/Monument.h"
#include "locations/location1/Muchocopter.h"
#include "locations/location1/SkeletonCalls.h"

namespace location1
{

ENGINE_DEFINE_CLASS(LeavesMachine, "InteractableObjects.Location1.LeavesMachine")
{
    builder.Field("Active", &LeavesMachine::Active);
    builder.Field("AllLeavesOpened", &LeavesMachine::AllLeavesOpened);
    builder.Field("LeavesOpened", &LeavesMachine::LeavesOpened);
    builder.Field("Leaves", &LeavesMachine::Leaves);
    builder.Field("Muchocopter", &LeavesMachine::Muchocopter);
    builder.Field("Monument", &LeavesMachine::Monument);
    builder.Field("AnimatorsToActivate", &LeavesMachine::AnimatorsToActivate);
    builder.Field("Hose3", &LeavesMachine::Hose3);
    builder.Field("UIGoToActivate", &LeavesMachine::UIGoToActivate);
    builder.Field("UIGoToActivate2", &LeavesMachine::UIGoToActivate2);
    builder.Field("UIGoToDeactivate", &LeavesMachine::UIGoToDeactivate);
    builder.Field("SoundHelper", &LeavesMachine::SoundHelper);
    builder.Method("Activate", &LeavesMachine::Activate);
}

namespace
{
void SetActive(engine::GameObject* o, bool active)
{
    if (o)
        o->SetActive(active);
}
} // namespace

// Activate starts no animation itself; these loops begin when the object is enabled with Active
// already set.
void LeavesMachine::OnEnable()
{
    if (!Active)
        return;
    for (auto& a : AnimatorsToActivate)
        skeleton::Play(a.Get(), 0, "animation", true);
    skeleton::Play(Hose3.Get(), 0, "hose_active", true);
}

// Leaf::OnMouseDown refuses a drag until the leaf's own Active is set. The machine's flag is what
// Leaf::Start reads to skip the closing sequence.
void LeavesMachine::Activate()
{
    for (auto& leaf : Leaves)
        if (Leaf* l = leaf.Get())
            l->Active = true;
    Active = true;
}

void LeavesMachine::OnLeafOpened(int l)
{
    if (AllLeavesOpened)
        return;
    if (!HasLeaf(l))
    {
        engine::Log::Warning(engine::Str("LeavesMachine: no leaf entry ", l));
        return;
    }
    // The entry is chosen by Leaf::Index, not by place in Leaves, and a repeated report changes
    // nothing. Indices must cover the array from 0: with three entries and leaves 1, 2 and 3, leaf
    // 3 is refused and entry 0 stays false unless preset.
    LeavesOpened[static_cast<size_t>(l)] = true;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->StartSaveCheck();
    // One closed leaf is enough to stop here, after the save check has begun.
    for (bool opened : LeavesOpened)
        if (!opened)
            return;
    AllLeavesOpened = true;
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("opened");
    SetActive(UIGoToActivate.Get(), true);
    SetActive(UIGoToActivate2.Get(), true);
    // The line is looked up on the parent of the second object, not on the object itself; without
    // a parent or that component nothing is drawn.
    if (engine::GameObject* entry = UIGoToActivate2.Get())
        if (engine::GameObject* parent = entry->ParentObject())
            if (auto* line = parent->GetComponent<DrawRedLine>())
                line->DrawLine();
    SetActive(UIGoToDeactivate.Get(), false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
    if (location1::Muchocopter* m = Muchocopter.Get())
        m->ShowUp();
    if (location1::Monument* m = Monument.Get())
        m->Activation();
}

} // namespace location1
