/*
 * Decides whether a click, hover or drop on an object is accepted, from the object's flags, the
 * player's state and what the player carries. An accepted click or drop becomes a SetTarget call
 * on the player; several of the refused cases play the "false" animation instead. OnUse and
 * OnDropReached handle the arrival, where the base only adds that refusal for an inactive object.
 */
#include "core/interaction/InteractableObject.h"

#include "core/character/PlayerCharacter.h"
#include "core/effects/EffectsPool.h"
#include "core/input/InputController.h"
#include "core/interaction/EmptyObject.h"
#include "core/interaction/InteractableObjectMini.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(InteractableObject, "InteractableObject")
{
    builder.Field("Active", &InteractableObject::Active);
    builder.Field("DropActive", &InteractableObject::DropActive);
    builder.Field("Usable", &InteractableObject::Usable);
    builder.Field("ConnectedToEdge", &InteractableObject::ConnectedToEdge);
    builder.Field("EdgeT", &InteractableObject::EdgeT);
    builder.Protected("_mouseOn", &InteractableObject::_mouseOn);
    builder.Field("Transform", &InteractableObject::Transform);
    builder.Field("IgnoreHands", &InteractableObject::IgnoreHands);
    builder.Field("UsesEffects", &InteractableObject::UsesEffects).DontSave();
    builder.Field("NeedsPlayerRotation", &InteractableObject::NeedsPlayerRotation).DontSave();
    builder.Field("ManyClicks", &InteractableObject::ManyClicks).DontSave();
    // Pointer input reaches these by message name.
    builder.Method("OnMouseClick", &InteractableObject::OnMouseClick);
    builder.Method("OnMouseOn", &InteractableObject::OnMouseOn);
    builder.Method("OnUse", &InteractableObject::OnUse);
}

ENGINE_DEFINE_CLASS(InteractableObjectMini, "InteractableObjectMini") {}
ENGINE_DEFINE_CLASS(EmptyObject, "EmptyObject") {}

namespace
{
void FalseGesture()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("false", true, 0.0f);
}

// False without a player, so code behind a successful test may use PlayerCharacter::Instance()
// unchecked.
bool PlayerIn(std::initializer_list<StateID> states)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->IsIn(states);
}

bool CarriesSomething()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->ObjectInHands;
}
} // namespace

// Follows the edge to its first vertice and on to that vertice's map; a gap at any step gives
// null.
VerticeMovementMap* InteractableObject::Map() const
{
    Edge* e = ConnectedToEdge.Get();
    Vertice* v = e ? e->FirstVertice.Get() : nullptr;
    return v ? v->ConnectedToMap.Get() : nullptr;
}

void InteractableObject::OnUse()
{
    if (!Active)
        FalseGesture();
}

void InteractableObject::OnDropReached(InventoryObjectRef)
{
    if (!DropActive)
        FalseGesture();
}

bool InteractableObject::OnDropObject(InventoryObjectRef obj)
{
    InputController* input = InputController::Instance();
    // The screen matters only during a drag: the object then needs a map, and it must be the
    // current one. Without a drag or a controller the check passes.
    bool onThisScreen = !(input && input->Dragging) || (Map() && Map() == input->CurrentMap.Get());
    if (Usable && DropActive && PlayerIn({StateID::PlayerIdle, StateID::PlayerMove, StateID::PlayerObjectMove}) &&
        onThisScreen)
    {
        // Passing the item instead of false is what marks this walk as a drop rather than a plain
        // use.
        PlayerCharacter::Instance()->SetTarget(this, obj);
        return true;
    }
    // A refusal while the player is in PlayerMove stays silent, so the walk is not interrupted by
    // the gesture.
    if (PlayerIn({StateID::PlayerIdle, StateID::PlayerObjectMove}))
        FalseGesture();
    return false;
}

void InteractableObject::Start() { Transform = GetTransform(); }

void InteractableObject::Update()
{
    // Cleared each frame and set again by OnMouseOn, so the hover ends by itself once the messages
    // stop.
    if (Usable)
        _mouseOn = false;
}

void InteractableObject::OnMouseOn()
{
    // Full hands suppress hover just as they suppress clicks, unless IgnoreHands is set.
    if (CarriesSomething() && !IgnoreHands)
        return;
    if (!PlayerIn({StateID::PlayerIdle, StateID::PlayerAnimating, StateID::PlayerLongIdle, StateID::PlayerMove,
                   StateID::PlayerObjectMove}))
        return;
    PointerCursor();
    if (Usable)
        _mouseOn = true;
}

void InteractableObject::OnMouseClick()
{
    // While effects are active, the click is spent on clearing them and does not reach the object.
    // Objects with UsesEffects skip this and leave the effects running.
    if (!UsesEffects)
        if (EffectsPool* pool = EffectsPool::Instance(); pool && pool->HasActiveEffects())
        {
            pool->ClearAllEffects();
            return;
        }
    if (!Usable || (CarriesSomething() && !IgnoreHands))
        return;
    if (PlayerIn({StateID::PlayerCutscene}))
        return;
    // A player in PlayerObjectMove is not given a new target; the click is answered with the
    // gesture.
    if (PlayerIn({StateID::PlayerObjectMove}))
    {
        FalseGesture();
        return;
    }
    if (Active && PlayerIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove, StateID::PlayerAnimating}))
    {
        PlayerCharacter::Instance()->SetTarget(this, false);
        return;
    }
    // An inactive object answers only an idle player; in the other states the click is dropped
    // without a gesture.
    if (PlayerIn({StateID::PlayerIdle}))
        FalseGesture();
}

void EmptyObject::OnMouseClick()
{
    // Active is false by default, and the base would then refuse; setting it on each click keeps
    // the walk available even if something cleared it.
    Active = true;
    InteractableObject::OnMouseClick();
}
