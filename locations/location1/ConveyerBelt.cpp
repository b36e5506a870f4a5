/*
 * Processes two inserted items one after the other and hands out a stone after the second. OnUse
 * raises Stage and starts Usage, which puts the item's animation on the belt; OnComplete then
 * plays the machine's part and brings it back to rest. Track 0 holds the machine and track 1 the
 * belt. An item inserted first while the machine is off stays frozen on track 1, with its key in
 * Inserted, until Activate runs the current state's SingleAction. Input and saves are blocked
 * during the work, and several paths release them.
 */
#include "locations/location1/ConveyerBelt.h"

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/character/CubeheadShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Vertice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "locations/location1/Checkpoint.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ConveyerBelt, "InteractableObjects.Location1.ConveyerBelt")
{
    builder.Field("Animator", &ConveyerBelt::Animator).DontSave();
    builder.Field("DestroyObjectsKeys", &ConveyerBelt::DestroyObjectsKeys);
    builder.Private("_containerKey", &ConveyerBelt::_containerKey);
    builder.Field("Part", &ConveyerBelt::Part).DontSave();
    builder.Field("Stage", &ConveyerBelt::Stage);
    builder.Field("Stone", &ConveyerBelt::Stone).DontSave();
    builder.Field("BoneFollower", &ConveyerBelt::BoneFollower).DontSave();
    builder.Field("StoneOnFloor", &ConveyerBelt::StoneOnFloor).DontSave();
    builder.Field("SoundHelper", &ConveyerBelt::SoundHelper).DontSave();
    builder.Field("VerticeToSwitch", &ConveyerBelt::VerticeToSwitch).DontSave();
    builder.Field("PlaceShow", &ConveyerBelt::PlaceShow).DontSave();
    builder.Private("_activated", &ConveyerBelt::_activated);
    builder.Private("_hasObject", &ConveyerBelt::_hasObject);
    builder.Field("CurrentState", &ConveyerBelt::CurrentState);
    builder.Field("Inserted", &ConveyerBelt::Inserted);
}

namespace
{

// These are plain flags without a count: one Locks(false) undoes earlier Locks(true) calls,
// whichever method made them.
void Locks(bool on)
{
    if (InputController* input = InputController::Instance())
    {
        input->GlobalBlocked = on;
        input->BlockSaves = on;
    }
}

// Null means either empty hands or no player, and callers treat the two alike.
InventoryOnFloorObject* Carried()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p ? p->ObjectInHands.Get() : nullptr;
}

void Gesture(const char* key)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, true, 0.0f);
}

} // namespace

class ConveyerBelt::BeltInitialState : public FSMState
{
public:
    explicit BeltInitialState(ConveyerBelt& belt) : _belt(belt)
    {
        stateID = StateID::ObjectInitial;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void Reason() override {}
    void Act() override {}
    // The first switch-on.
    void SingleAction(bool) override
    {
        _belt.SwitchOn("on idle");
        _belt.SetTransition(Transition::ObjectInteracted1);
        // Set before the checkpoint, so that the machine already counts as switched on when it is
        // taken.
        _belt._activated = true;
        CheckPointSave();
    }
    // An item left waiting on the stopped belt comes back there.
    void ClearState() override
    {
        if (_belt.Inserted.empty())
            return;
        // Inserted is filled only for a first item on a stopped belt, so stage 1 is the right one
        // to restore.
        _belt.Stage = 1;
        _belt.Usable = false;
        engine::TrackEntry* e = _belt.PlayBelt(_belt.Inserted);
        _belt._hasObject = true;
        // A time scale of 0 holds the item at the start of its run. SetBeltSpeed(1) in SwitchOn
        // lets it go later.
        if (!_belt._activated && e)
            e->SetTimeScale(0.0f);
        _belt.SetTransition(Transition::ObjectInteracted1);
    }

private:
    ConveyerBelt& _belt;
};

class ConveyerBelt::BeltActivatedState : public FSMState
{
public:
    // Adds no transitions, so the belt has no way back to the initial state from here.
    explicit BeltActivatedState(ConveyerBelt& belt) : _belt(belt) { stateID = StateID::ObjectInteracted1; }
    void Reason() override {}
    void Act() override {}
    void SingleAction(bool) override
    {
        _belt.Usable = true;
        // Reads _activated before the next line sets it. For a restored item still waiting at
        // stage 1 the flag is false, so "on idle" is chosen, as at the first switch-on.
        _belt.SwitchOn(_belt._activated && _belt.Stage == 1 ? "on idle_position_2" : "on idle");
        _belt._activated = true;
    }
    void ClearState() override
    {
        _belt.Usable = true;
        _belt.PlayMachine(_belt.Stage == 1 ? "on idle_position_2" : "on idle", true);
        _belt.IdleLoop();
        if (_belt._hasObject)
            _belt.Sound("stage1");
        else
            _belt.EmptyCycle();
        _belt._activated = true;
        if (_belt.Stage == 1)
        {
            if (engine::SkeletonUtilityBone* part = _belt.Part.Get())
            {
                part->Mode = engine::SkeletonBoneMode::Follow;
                // Puts the part at a fixed local pose, because the animation that would carry it
                // there is not replayed.
                part->GetTransform()->SetLocalPosition({4.2724f, -1.8763f, 0.0f});
                part->GetTransform()->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, -16.77f}));
            }
        }
        else if (_belt.Stage == 2)
        {
            _belt.ReleaseStone();
            if (engine::BoneFollower* f = _belt.BoneFollower.Get())
            {
                // The follower is switched off before the position is written, since it would
                // otherwise pull the transform back to its bone.
                f->SetEnabled(false);
                f->GetTransform()->SetPosition({54.3361f, -2.994101f, 4.35f});
            }
        }
    }

private:
    ConveyerBelt& _belt;
};

void ConveyerBelt::Start()
{
    InteractableObject::Start();
    PlayMachine("off_idle", true);
    ListenComplete(Animator.Get(), this, &ConveyerBelt::OnComplete);
    ListenStart(Animator.Get(), this, &ConveyerBelt::AnimationState_Start);
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetSkeleton())
        a->GetSkeleton()->SetSlotAlpha("stone", 0.0f);
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // The listener captures a handle instead of a bare pointer, so an event that arrives when
        // the belt is gone does nothing.
        engine::Handle<ConveyerBelt> self(this);
        // The event's name is not checked: whichever event the skeleton raises, the follower is
        // set to this bone.
        a->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry*, const engine::SkeletonEvent&) {
            if (ConveyerBelt* b = self.Get())
                if (engine::BoneFollower* f = b->BoneFollower.Get())
                    f->SetBone("stone_out_of_utilizer");
        });
    }
    // Comes after "off_idle", so a state that sets another animation on track 0 replaces it.
    MakeFSM();
}

void ConveyerBelt::MakeFSM()
{
    FSMOwner::MakeFSM(Fsm, CurrentState, std::make_unique<BeltInitialState>(*this),
                      std::make_unique<BeltActivatedState>(*this));
}

void ConveyerBelt::SetTransition(Transition t) { FSMOwner::SetTransition(Fsm.get(), CurrentState, t); }

void ConveyerBelt::Update()
{
    InteractableObject::Update();
    if (engine::GameObject* place = PlaceShow.Get())
    {
        // The placement hint shows only while the player carries something and the belt is free.
        // The comparison below avoids setting the same value every frame.
        bool show = Carried() && !_hasObject;
        if (place->ActiveSelf() != show)
            place->SetActive(show);
    }
}

void ConveyerBelt::OnMouseOn()
{
    if (!Carried())
        InteractableObject::OnMouseOn();
    else
        _mouseOn = true;
}

void ConveyerBelt::OnMouseClick()
{
    if (!Usable)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // Active records whether the player carried an item at the click, and OnUse relies on it. A
    // carrying player is sent here only if the belt is free; an empty-handed one is redirected
    // while moving and plays "thinking" when idle.
    Active = Carried() != nullptr;
    bool empty = !Active;
    if ((empty && p->CurrentStateID() == StateID::PlayerMove) || (!_hasObject && Active))
        p->SetTarget(this, false);
    else if (empty && p->CurrentStateID() == StateID::PlayerIdle)
        Gesture("thinking");
}

void ConveyerBelt::OnUse()
{
    if (!Active)
    {
        Gesture("false");
        return;
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Checked again because Active dates from the click, and the hands may have been emptied on
    // the way.
    if (!p || !Carried())
        return;
    InteractableObject::OnUse();
    // Counts insertions: 1 for the first item and 2 for the second. Usage, OnComplete and
    // RestingLook choose their branch by it, so it must rise before the routine starts.
    ++Stage;
    Usable = false;
    p->SetTransition(Transition::PlayerAnimating);
    Gesture("grab_out_extra");
    StartRoutine("Usage", Usage());
}

engine::Routine ConveyerBelt::Usage()
{
    // The key is read once, here: the put-down may have emptied the hands by the end of the wait.
    InventoryOnFloorObject* item = Carried();
    std::string key = item && item->InventoryObject ? item->InventoryObject->Key : std::string();
    Locks(true);
    // The wait depends on the item: 0.9 s for "Pipe" and 0.533 s for other keys, before the belt
    // animation starts.
    co_await engine::WaitForSeconds(key == "Pipe" ? 0.9 : 0.533);
    if (Stage == 1)
    {
        engine::TrackEntry* e = PlayBelt(key);
        _hasObject = true;
        if (_activated)
            Sound("stage1");
        else
        {
            if (e)
                e->SetTimeScale(0.0f);
            // The key is stored before the checkpoint, because the initial state rebuilds the
            // waiting item from it. The locks come off as nothing more happens until Activate.
            Inserted = key;
            Locks(false);
            CheckPointSave();
        }
    }
    else if (Stage == 2)
    {
        PlayBelt(key);
        Sound("stage2");
        ConveyerCompleted.Invoke();
    }
    else
    {
        Locks(false);
        co_return;
    }
    // An item waiting on a stopped belt needs no cutscene; its run starts with the switch-on.
    if (!_activated)
        co_return;
    // The cutscene must not begin until the carried item has left the hands, so the routine waits
    // for that if needed.
    auto emptyHands = [] { return Carried() == nullptr; };
    if (!emptyHands())
        co_await engine::WaitUntil(emptyHands);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->TimeForCutsceneToComplete = engine::Time::time() + 3.7f;
        p->SetTransition(Transition::PlayerMiniCutscene);
        if (CubeheadShell* c = p->CubeHeadShell.Get(); c && c->AnimationStateOf())
            c->AnimationStateOf()->SetAnimation(0, "01 - idle", true);
    }
    // Runs 0.3 s past the 3.7 s cutscene deadline set above before it releases the locks.
    co_await engine::WaitForSeconds(4.0);
    Locks(false);
    CheckPointSave();
}

void ConveyerBelt::Activate()
{
    Inserted.clear();
    Locks(true);
    // The current state decides what switching on means. Both versions go through SwitchOn, which
    // lifts the locks at once if the belt is empty.
    if (Fsm)
        Fsm->CurrentState()->SingleAction(true);
}

void ConveyerBelt::SwitchOn(const char* machineAnimation)
{
    Inserted.clear();
    PlayMachine(machineAnimation, true);
    IdleLoop();
    // An item on the belt keeps the locks until it has been processed.
    if (_hasObject)
        Sound("stage1");
    else
    {
        Locks(false);
        EmptyCycle();
    }
    // Releases a frozen item. A pipe inserted while the machine was off sits on track 1 at scale
    // 0; at scale 1 "konveer_pipe" runs to its end and OnComplete takes over.
    SetBeltSpeed(1.0f);
}

void ConveyerBelt::Deactivate()
{
    PlayMachine("off", false);
    // Track 1 carries the belt or its item, so clearing it ends that motion while "off" plays on
    // track 0.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->ClearTrack(1);
    _activated = false;
}

void ConveyerBelt::AnimationState_Start(engine::TrackEntry* entry)
{
    if (entry && (entry->AnimationName() == "konveer_gear" || entry->AnimationName() == "konveer_pipe"))
        Sound("detail");
}

void ConveyerBelt::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    if (name == "konveer_gear" || name == "konveer_pipe")
    {
        if (engine::SkeletonUtilityBone* part = Part.Get())
            part->Mode = engine::SkeletonBoneMode::Follow;
        // The name is built from Stage: 1 gives "sziraet_1" and 2 gives "sziraet_2". Its
        // completion comes back to this method and takes the matching branch below.
        PlayMachine(("sziraet_" + std::to_string(Stage)).c_str(), false);
        EmptyCycle();
        _hasObject = false;
    }
    else if (name == "sziraet_1")
    {
        RestingLook();
        // Follows RestingLook because that call lifts the save block.
        CheckPointSave();
    }
    else if (name == "sziraet_2")
    {
        if (engine::GameObject* stone = Stone.Get())
            stone->SetActive(true);
        ReleaseStone();
        if (engine::BoneFollower* f = BoneFollower.Get())
        {
            engine::Transform* t = f->GetTransform();
            engine::Vector3 p = t->position();
            // Keeps x and y where the animation left them and changes only the depth, whereas the
            // activated state's ClearState uses fixed coordinates.
            t->SetPosition({p.x, p.y, 4.35f});
            engine::Engine::Destroy(f);
        }
        RestingLook();
        CheckPointSave();
    }
}

// Shared by the live run and the restored stage 2: detaches the follower's object, makes the stone
// collectable and changes the vertice's stay side.
void ConveyerBelt::ReleaseStone()
{
    if (engine::BoneFollower* f = BoneFollower.Get())
        f->GetTransform()->SetParent(nullptr, true);
    if (InventoryOnFloorObject* s = StoneOnFloor.Get())
    {
        s->CanPick = true;
        s->EdgeT = 0.0f;
    }
    if (Vertice* v = VerticeToSwitch.Get())
        v->StayType = StayType::Right;
}

void ConveyerBelt::RestingLook()
{
    PlayMachine(Stage == 1 ? "on idle_position_2" : "on idle", true);
    Usable = true;
    Locks(false);
}

void ConveyerBelt::PlayMachine(const char* animation, bool loop)
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(0, animation, loop);
}

// Any key other than "Pipe", an empty one included, gets the gear animation. The entry is returned
// so that callers can freeze it, and is null without a skeleton.
engine::TrackEntry* ConveyerBelt::PlayBelt(const std::string& itemKey)
{
    engine::SkeletonAnimation* a = Animator.Get();
    if (!a || !a->GetAnimationState())
        return nullptr;
    return a->GetAnimationState()->SetAnimation(1, itemKey == "Pipe" ? "konveer_pipe" : "konveer_gear", false);
}

void ConveyerBelt::EmptyCycle()
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(1, "konveer_empty_cycle", true);
}

void ConveyerBelt::SetBeltSpeed(float scale)
{
    // Affects just the entry now on track 1, so it must be called after the animation it is meant
    // for has been set.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        if (engine::TrackEntry* e = a->GetAnimationState()->GetCurrent(1))
            e->SetTimeScale(scale);
}

void ConveyerBelt::IdleLoop()
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle", true);
}

void ConveyerBelt::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

} // namespace location1
