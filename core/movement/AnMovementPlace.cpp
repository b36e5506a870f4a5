/*
 * Decides what a click on one place of a chain means. From the walk graph, a click on place 1 goes
 * to the base class, and the climb starts later in OnUse; other clicks go straight to the chain as
 * hops. OnUse also tells the girl, who is handed over to the chain, from the other player states,
 * which at most play a failed climb.
 */
#include "core/movement/AnMovementPlace.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(AnMovementPlace, "AnMovementPlace")
{
    builder.Field("DownStart", &AnMovementPlace::DownStart);
    builder.Field("DownEnd", &AnMovementPlace::DownEnd);
    builder.Field("UpStart", &AnMovementPlace::UpStart);
    builder.Field("UpEnd", &AnMovementPlace::UpEnd);
    builder.Field("Collider", &AnMovementPlace::Collider);
    builder.Field("Index", &AnMovementPlace::Index);
    builder.Field("AnMovementMainObject", &AnMovementPlace::AnMovementMainObject);
    builder.Field("AnimationStr", &AnMovementPlace::AnimationStr);
    builder.Field("AnimationDownStr", &AnMovementPlace::AnimationDownStr);
    builder.Field("SoundStr", &AnMovementPlace::SoundStr);
    builder.Field("SoundDownStr", &AnMovementPlace::SoundDownStr);
    builder.Field("RightOriented", &AnMovementPlace::RightOriented);
    builder.Field("FixedRotationSettings", &AnMovementPlace::FixedRotationSettings);
    builder.Field("TurnBeforeJumpTo", &AnMovementPlace::TurnBeforeJumpTo);
    builder.Field("TurnBeforeJumpFrom", &AnMovementPlace::TurnBeforeJumpFrom);
    builder.Field("CanCubeTry", &AnMovementPlace::CanCubeTry);
}

void AnMovementPlace::SetColliderEnabled(bool on)
{
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(on);
}

void AnMovementPlace::OnMouseClick()
{
    ::AnMovementMainObject* chain = AnMovementMainObject.Get();
    PlayerCharacter* player = PlayerCharacter::Instance();
    // Place 2 goes to the chain in any state. Place 1 does so only when the player is already on a
    // chain, for example on the way down from 2.
    if (Index != 1 || (player && player->CurrentStateID() == StateID::PlayerObjectMove))
    {
        if (chain)
            chain->ProcessPlaceClick(Index);
        else
            engine::Log::Error(engine::Str("AnMovementPlace '", GetGameObject()->Path(), "' has no chain"));
    }
    else
    {
        Active = true;
        InteractableObject::OnMouseClick();
    }
    // Raised after either branch, so for a walk to place 1 it comes with the click and does not
    // wait for the climb.
    if (!Callback.Empty())
        Callback.Invoke();
}

void AnMovementPlace::OnUse()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    ::AnMovementMainObject* chain = AnMovementMainObject.Get();
    if (!player)
        return;
    if (player->CurrentPlayerState() == PlayerState::Girl)
    {
        if (!chain)
        {
            engine::Log::Error(engine::Str("AnMovementPlace '", GetGameObject()->Path(), "' has no chain"));
            return;
        }
        // The flag, the binding and the transition come before the hop, so the state already knows
        // its chain when the jump begins. If the girl is still busy, the chain stores the index
        // and starts the hop from its Update.
        player->OnMoveObject = true;
        chain->BindToObjectMoveState(*player);
        player->SetTransition(Transition::PlayerObjectMove);
        chain->ProcessPlaceClick(Index);
    }
    else if (CanCubeTry)
    {
        // Only the animation and the sound play here; the chain and the player's state stay
        // untouched.
        player->AnimationCall.Invoke("climb", true, 0.0f);
        if (SoundHelperObject* sound = player->CubeSoundObject.Get())
            sound->OnSoundEvent("climb");
    }
}

void AnMovementPlace::OnMouseOn()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player || (!IgnoreHands && player->ObjectInHands))
        return;
    // The object-move state is in the list so that places also react to the pointer while the
    // player is on a chain.
    if (player->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove, StateID::PlayerObjectMove}))
        _mouseOn = true;
}
