/*
 * Builds up a heap from three dropped items, with a state machine for progress and a table row for
 * the look and sound of each step. OnDropReached stores the item's key, raises _itemsCount and
 * calls the current state, which runs Place with its own row. The Complete event of the placing
 * animation then moves the machine on, so the count runs one ahead of the state while a placing
 * plays. On start, Restore rebuilds slots, idle, loop and state from the saved count and keys.
 */
#include "locations/location3/JunkHeap.h"

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Trampoline.h"

namespace InteractableObjects::Location3
{

// The count, the keys, the pepper flag and CurrentTransition have no DontSave, as Restore works
// from them; the handles are marked DontSave.
ENGINE_DEFINE_CLASS(JunkHeap, "InteractableObjects.Location3.JunkHeap")
{
    builder.Field("ToEnableOnCompletion", &JunkHeap::ToEnableOnCompletion).DontSave();
    builder.Field("Animator", &JunkHeap::Animator).DontSave();
    builder.Field("Trampoline", &JunkHeap::Trampoline).DontSave();
    builder.Field("PepperToHide", &JunkHeap::PepperToHide).DontSave();
    builder.Field("SoundHelper", &JunkHeap::SoundHelper).DontSave();
    builder.Field("CurrentTransition", &JunkHeap::CurrentTransition);
    builder.Private("_itemsCount", &JunkHeap::_itemsCount);
    builder.Private("_pepperTaken", &JunkHeap::_pepperTaken);
    builder.Private("_first", &JunkHeap::_first);
    builder.Private("_second", &JunkHeap::_second);
    builder.Private("_third", &JunkHeap::_third);
}

namespace
{
struct HeapAnimation
{
    int track;
    const char* name;
    bool loop;
    float blend;
    // Queued behind the track's entry with this delay; below 0: set at once.
    float queue;
};
} // namespace

// The cube and girl arrays hold the heap's animations for whichever character is active. The end
// of any animation named in completions finishes the placing, and null entries there are skipped.
struct JunkHeap::Placing
{
    const char* bodyKey;
    HeapAnimation cube[2];
    HeapAnimation girl[2];
    const char* slot;
    const char* stopLoop;
    const char* startLoop;
    const char* completions[3];
    Transition next;
    bool usableAfter;
};

namespace
{
const JunkHeap::Placing* PlacingOf(int n);
} // namespace

class JunkHeap::JunkInitialState : public FSMState
{
public:
    explicit JunkInitialState(JunkHeap& heap) : _heap(heap)
    {
        stateID = StateID::ObjectInitial;
        // The cast relies on Transition and StateID giving the same value to the same name. This
        // state can reach all the others directly because Restore jumps from here, for example
        // straight to ObjectInteracted2 with two items saved.
        for (Transition t : {Transition::ObjectInitial, Transition::ObjectInteracted1, Transition::ObjectInteracted2,
                             Transition::ObjectInteracted3})
            AddTransition(t, static_cast<StateID>(t));
    }
    // _key is passed by reference and filled in by Place.
    void SingleAction(bool) override { _heap.Place(0, _key); }
    void Reason() override {}
    void Act() override {}
    std::string _key;

private:
    JunkHeap& _heap;
};

class JunkHeap::JunkOneItemState : public FSMState
{
public:
    explicit JunkOneItemState(JunkHeap& heap) : _heap(heap)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void SingleAction(bool) override { _heap.Place(1, _key); }
    void Reason() override {}
    void Act() override {}
    std::string _key;

private:
    JunkHeap& _heap;
};

class JunkHeap::JunkTwoItemsState : public FSMState
{
public:
    explicit JunkTwoItemsState(JunkHeap& heap) : _heap(heap)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void SingleAction(bool) override { _heap.Place(2, _key); }
    void Reason() override {}
    void Act() override {}
    std::string _key;

private:
    JunkHeap& _heap;
};

// The end state has no action of its own. Its work is done on entering, so a finished heap loaded
// by Restore gets the same result as one completed in play.
class JunkHeap::JunkThreeItemsState : public FSMState
{
public:
    explicit JunkThreeItemsState(JunkHeap& heap) : _heap(heap) { stateID = StateID::ObjectInteracted3; }
    void DoBeforeEntering() override
    {
        SetActive(_heap.ToEnableOnCompletion.Get(), true);
        Enable(_heap.GetComponent<engine::Collider2D>(), false);
    }
    void Reason() override {}
    void Act() override {}

private:
    JunkHeap& _heap;
};

namespace
{
// Note the crossed names: the heap's second item plays its "3 item" animations, the third its "2 item" ones.
const JunkHeap::Placing kPlacings[] = {
    {"junk_1",
     {{0, "05 - cube put 1 item", false, 2.2f, -1.0f}, {0, "02 - idle 1 item", true, 1.2f, 2.4f}},
     {{1, "test_jump1", false, 0.5f, -1.0f}, {0, "02 - idle 1 item", true, 2.0f, 1.0f}},
     "bowl",
     "idle",
     "idle_1_item",
     {"05 - cube put 1 item", "test_jump1", nullptr},
     Transition::ObjectInteracted1,
     true},
    {"junk_3",
     {{0, "07 - cube put 3 item", false, 1.5f, -1.0f}, {0, "03 - idle 2 items", true, 1.0f, 2.3f}},
     {{1, "10- girl put 3 item", false, 0.5f, -1.0f}, {0, "03 - idle 2 items", true, 1.5f, 0.5f}},
     "plate",
     "idle_1_item",
     "idle_2_items",
     {"10- girl put 3 item", "07 - cube put 3 item", nullptr},
     Transition::ObjectInteracted2,
     true},
    {"junk_2",
     {{0, "06 - cube put 2 item", false, 1.0f, -1.0f}, {0, "04 - idle 3 items", true, 0.5f, 2.3f}},
     {{0, "04 - idle 3 items", true, 2.5f, -1.0f}, {1, "09- girl put 2 item", false, 0.5f, -1.0f}},
     "stool",
     "idle_2_items",
     nullptr,
     {"09- girl put 2 item", "06 - cube put 2 item", "04 - idle 3 items"},
     Transition::ObjectInteracted3,
     false},
};

const JunkHeap::Placing* PlacingOf(int n) { return n >= 0 && n < 3 ? &kPlacings[n] : nullptr; }

// The hand slot is named differently on the two bodies, so showing and hiding the held item both
// ask here.
const char* HandSlot() { return CubeActive() ? "grab_thing_not_parented" : "GRAB THING 2 (not parented"; }

void ShowAttachment(engine::SkeletonComponent* s, const char* slot, const std::string& attachment)
{
    if (s && s->GetSkeleton())
        s->GetSkeleton()->SetAttachment(slot, attachment);
}
} // namespace

// Any of the three keys fits at any step, because the slot follows the count and not the item: a
// stool dropped first appears in the slot "bowl", with "stool" as its attachment.
bool JunkHeap::Takes(const InventoryObjectRef& item)
{
    return item && (item->Key == "bowl" || item->Key == "plate" || item->Key == "stool");
}

void JunkHeap::Start()
{
    InteractableObject::Start();
    Fsm = std::make_unique<FSMSystem>();
    Fsm->AddState(std::make_unique<JunkInitialState>(*this));
    Fsm->AddState(std::make_unique<JunkOneItemState>(*this));
    Fsm->AddState(std::make_unique<JunkTwoItemsState>(*this));
    Fsm->AddState(std::make_unique<JunkThreeItemsState>(*this));
    if (CurrentTransition == Transition::ObjectInitial)
        Fsm->PerformTransition(Transition::ObjectInitial);
    // Must come before Restore, which stops this loop again when items are already placed.
    Loop(SoundHelper.Get(), "idle", true);
    Restore();
    HideSlot(Animator.Get(), "pepper");
    HideSlot(Animator.Get(), "staff");
}

void JunkHeap::Restore()
{
    // Handled before the count is checked, so a taken pepper stays hidden even on an empty heap.
    if (_pepperTaken)
        HidePepper();
    engine::SkeletonAnimation* a = Animator.Get();
    if (_itemsCount < 1 || _itemsCount > 3)
        return;
    ShowAttachment(a, "bowl", _first);
    if (_itemsCount >= 2)
        ShowAttachment(a, "plate", _second);
    if (_itemsCount == 3)
        ShowAttachment(a, "stool", _third);
    static const char* const idles[] = {"02 - idle 1 item", "03 - idle 2 items", "04 - idle 3 items"};
    static const char* const loops[] = {"idle_1_item", "idle_2_items", nullptr};
    // A blend of 0 makes the restored heap appear at once, without fading from another pose.
    Play(a, 0, idles[_itemsCount - 1], true, 0.0f);
    Loop(SoundHelper.Get(), "idle", false);
    if (const char* loop = loops[_itemsCount - 1])
        Loop(SoundHelper.Get(), loop, true);
    // Counts on the transitions having consecutive values: with 2 items, ObjectInitial + 2 gives
    // ObjectInteracted2.
    SetTransition(static_cast<Transition>(static_cast<int>(Transition::ObjectInitial) + _itemsCount));
}

void JunkHeap::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentTransition, t); }

void JunkHeap::HidePepper()
{
    // The flag is saved, so Restore can hide the pepper again after a load.
    _pepperTaken = true;
    SetActive(PepperToHide.Get(), false);
}

void JunkHeap::OnMouseOn()
{
    if (Location3::Trampoline* t = Trampoline.Get(); t && t->PlayerOnTop)
        return;
    InteractableObject::OnMouseOn();
}

bool JunkHeap::OnDropObject(InventoryObjectRef item)
{
    if (CubeActive())
        Sound(SoundHelper.Get(), "put_item" + std::to_string(_itemsCount + 1) + "_cube");
    DropActive = Takes(item);
    return InteractableObject::OnDropObject(item);
}

void JunkHeap::OnDropReached(InventoryObjectRef item)
{
    if (InputController* input = InputController::Instance(); input && input->DontContinue)
        return;
    if (!item)
        return;
    // Keys are kept in order of arrival, and the count still holds the number of items placed
    // before this one.
    if (_itemsCount == 0)
        _first = item->Key;
    else if (_itemsCount == 1)
        _second = item->Key;
    else if (_itemsCount == 2)
        _third = item->Key;
    // Must come before SingleAction, since Place reads the key at _itemsCount - 1. On the first
    // drop the count becomes 1, the initial state runs row 0 and the key is taken from _first.
    ++_itemsCount;
    if (Fsm && Fsm->CurrentState())
        Fsm->CurrentState()->SingleAction(true);
    const std::string n = std::to_string(_itemsCount);
    Sound(SoundHelper.Get(), CubeActive() ? "put_item_" + n : "put_item" + n + "_girl");
    item->Destroy();
    // Comes last, when count and key already include the new item. The state may still lag behind,
    // but Restore derives it from the count.
    Checkpoint();
}

void JunkHeap::Place(int n, std::string& key)
{
    const Placing* placing = PlacingOf(n);
    if (!placing)
        return;
    const std::string* keys[] = {&_first, &_second, &_third};
    key = _itemsCount >= 1 && _itemsCount <= 3 ? *keys[_itemsCount - 1] : std::string();
    engine::SkeletonAnimation* a = Animator.Get();
    // Order within a row matters, as a queued animation goes behind what its track already holds.
    // The cube's first item plays its put animation at once and queues the idle with a delay of
    // 2.4.
    for (const HeapAnimation& h : CubeActive() ? placing->cube : placing->girl)
    {
        if (h.queue < 0.0f)
            Play(a, h.track, h.name, h.loop, h.blend);
        else
            Queue(a, h.track, h.name, h.loop, h.queue, h.blend);
    }
    // The heap's other animations complete too, so the name is checked against the row, whose
    // table is static and outlives the callback.
    _placed.Listen(a, SkeletonListener::Kind::Complete, this,
                   [placing](JunkHeap& heap, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                       if (!e || !heap._placed.Active())
                           return;
                       bool mine = false;
                       for (const char* name : placing->completions)
                           mine = mine || (name && e->AnimationName() == name);
                       if (!mine)
                           return;
                       // Removed before the transition, so that one placing advances the machine a
                       // single step even if a listed animation ends again, as the looping "04 -
                       // idle 3 items" does.
                       heap._placed.Remove();
                       // False for the third row: a full heap is not made usable again.
                       if (placing->usableAfter)
                           heap.Usable = true;
                       heap.SetTransition(placing->next);
                   });
    Call(placing->bodyKey, true);
    // Copied for the callback, which runs after Place has returned.
    const std::string shown = key;
    const char* slot = placing->slot;
    _hand.Listen(Body(), SkeletonListener::Kind::Event, this,
                 [shown, slot](JunkHeap& heap, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                     if (!ev || !heap._hand.Active())
                         return;
                     // The gesture's events time the hand-over: the first shows the item in the
                     // hand, the second puts it in the heap's slot and clears the hand in the same
                     // step, so it is not seen twice.
                     if (ev->Name() == "show_up_item")
                         ShowAttachment(Body(), HandSlot(), shown);
                     else if (ev->Name() == "thing_podmena")
                     {
                         heap._hand.Remove();
                         ShowAttachment(heap.Animator.Get(), slot, shown);
                         HideSlot(Body(), HandSlot());
                     }
                 });
    // Each row stops the loop that the step before started, beginning with "idle" from Start. The
    // third row starts none, so the full heap has no loop.
    Loop(SoundHelper.Get(), placing->stopLoop, false);
    if (placing->startLoop)
        Loop(SoundHelper.Get(), placing->startLoop, true);
}

} // namespace InteractableObjects::Location3
