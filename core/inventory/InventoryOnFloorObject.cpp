/*
 * Handles scene items from the click until they are owned or set down again. A click settles in
 * Active whether the current body may take the item, and OnUse acts on that verdict: a big item
 * goes to the player's hands, a small one plays a take animation and joins the inventory after a
 * delay. OnInHands attaches a carried item to the cube head's hands, and PutOnFloor reverses its
 * renderer, collider and bone-follower changes.
 */
#include "core/inventory/InventoryOnFloorObject.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"

ENGINE_DEFINE_CLASS(InventoryOnFloorObject, "InventoryOnFloorObject")
{
    builder.Field("InventoryObject", &InventoryOnFloorObject::InventoryObject);
    builder.Field("CanPick", &InventoryOnFloorObject::CanPick);
    builder.Field("CanBeTakenBy", &InventoryOnFloorObject::CanBeTakenBy);
    builder.Field("ToMakeFree", &InventoryOnFloorObject::ToMakeFree);
    builder.Field("IdleAnimation", &InventoryOnFloorObject::IdleAnimation);
    builder.Field("WalkAnimation", &InventoryOnFloorObject::WalkAnimation);
    builder.Field("TurnAnimation", &InventoryOnFloorObject::TurnAnimation);
    builder.Field("TakeAnimation", &InventoryOnFloorObject::TakeAnimation);
    builder.Field("DownAnimation", &InventoryOnFloorObject::DownAnimation);
    builder.Field("ExtraDownAnimation", &InventoryOnFloorObject::ExtraDownAnimation);
    builder.Field("ScaleStandart", &InventoryOnFloorObject::ScaleStandart);
    builder.Field("SpriteRenderer", &InventoryOnFloorObject::SpriteRenderer);
    builder.Field("ToInventoryCubehead", &InventoryOnFloorObject::ToInventoryCubehead);
    builder.Field("ToInventoyGirl", &InventoryOnFloorObject::ToInventoyGirl);
    builder.Field("AudioUp", &InventoryOnFloorObject::AudioUp);
    builder.Field("AudioDown", &InventoryOnFloorObject::AudioDown);
    builder.Field("NeedToSetEdge", &InventoryOnFloorObject::NeedToSetEdge);
    builder.Field("CurrentEgdeI", &InventoryOnFloorObject::CurrentEgdeI);
    builder.Field("ToDestroyTimeIfGirl", &InventoryOnFloorObject::ToDestroyTimeIfGirl);
    builder.Field("ToDestroyTimeIfCube", &InventoryOnFloorObject::ToDestroyTimeIfCube);
    builder.Field("ConnectedToPlace", &InventoryOnFloorObject::ConnectedToPlace);
    builder.Method("GrabOutStarted", &InventoryOnFloorObject::GrabOutStarted);
    builder.Method("OnInHands", &InventoryOnFloorObject::OnInHands);
    builder.Method("PlaySound", &InventoryOnFloorObject::PlaySound);
}

namespace
{
void Gesture(const char* key, bool toAnimator)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, toAnimator, 0.0f);
}

// Plays `animation` once on track 0 of the body's skeleton; false when the body has none.
bool PlayOnce(PlayerShell* body, const std::string& animation)
{
    engine::SkeletonComponent* skeleton = body ? body->Animator.Get() : nullptr;
    engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state)
    {
        engine::Log::Warning("InventoryOnFloorObject: the body has no skeleton for \"" + animation + "\"");
        // OnUse falls back to the general take gesture on false.
        return false;
    }
    state->SetAnimation(0, animation, false);
    return true;
}
} // namespace

InventoryOnFloorObject::InventoryOnFloorObject()
{
    Usable = true;
    NeedsPlayerRotation = true;
}

void InventoryOnFloorObject::SetColliderEnabled(bool on)
{
    if (engine::Collider2D* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void InventoryOnFloorObject::Start()
{
    InteractableObject::Start();
    if (!SpriteRenderer)
        SpriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (NeedToSetEdge)
    {
        VerticeMovementMap* map = Map();
        Edge* e = map ? map->EdgeAt(CurrentEgdeI) : nullptr;
        if (e)
            ConnectedToEdge = e;
        else
            engine::Log::Warning("InventoryOnFloorObject \"" + GetGameObject()->Name() + "\": no edge " +
                                 std::to_string(CurrentEgdeI) + " to bind to; it keeps its edge");
    }
    PlayerCharacter* player = PlayerCharacter::Instance();
    bool inHands = player && player->ObjectInHands.Get() == this;
    // A big item lying in the scene must not trail a bone, so a leftover follower is removed. The
    // one the player is carrying right now keeps its follower.
    if (IsBig() && !inHands)
        if (engine::BoneFollower* f = GetComponent<engine::BoneFollower>())
            engine::Engine::Destroy(f);
}

// Settles Active before the base class handles the click. A girl clicking a big item gets a
// refusal gesture and sound, and the base is not called; otherwise the click is passed on with
// Active holding the verdict that OnUse reads.
void InventoryOnFloorObject::OnMouseClick()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player)
        return;
    PlayerState form = player->CurrentPlayerState();
    if (IsBig() && form == PlayerState::Girl)
    {
        player->AnimationCall.Invoke("cantlift", true, 0.0f);
        if (SoundHelperObject* s = player->GirlSoundObject.Get())
            s->OnSoundEvent("power");
        Active = false;
        return;
    }
    // If CanBeTakenBy is CubeHead and the girl clicks a small item, allowed is false, so Active
    // ends up false even with CanPick true.
    bool allowed = CanBeTakenBy == PlayerState::DontCare || CanBeTakenBy == form;
    // A big item needs the cube head whatever CanBeTakenBy says; DontCare does not widen that.
    bool pickable = IsBig() ? (form == PlayerState::CubeHead && CanPick) : CanPick;
    Active = allowed && pickable;
    InteractableObject::OnMouseClick();
}

// Hovering registers only while the player idles or moves, and with empty hands unless IgnoreHands
// is set. Otherwise _mouseOn is left as it was.
void InventoryOnFloorObject::OnMouseOn()
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (!player)
        return;
    if (player->ObjectInHands && !IgnoreHands)
        return;
    if (!player->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove, StateID::PlayerObjectMove}))
        return;
    _mouseOn = true;
}

void InventoryOnFloorObject::OnUse()
{
    // CanPick is tested before Active, so an item that cannot be picked at all gets the thinking
    // gesture, and one refused on the click gets the "false" gesture. Both return before Usable is
    // cleared.
    if (!CanPick)
    {
        Gesture("thinking", true);
        return;
    }
    if (!Active)
    {
        Gesture("false", true);
        return;
    }
    // Listeners hear of the take before the item reaches the hands or the inventory.
    OnTakeObject.Invoke();
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (IsBig())
    {
        if (player)
            player->AddToHands(this);
        // Lifting a big item unlocks the one named by ToMakeFree; the small-item route leaves that
        // field alone.
        if (InventoryOnFloorObject* freed = ToMakeFree.Get())
            freed->Usable = true;
    }
    else if (player)
    {
        bool cube = player->CurrentPlayerState() == PlayerState::CubeHead;
        // Stays false when the body has no clip named or PlayOnce fails; the general "take" call
        // then steps in.
        bool animated = false;
        if (cube && !ToInventoryCubehead.empty())
        {
            player->SetTransition(Transition::PlayerAnimating);
            animated = PlayOnce(player->CubeHeadShell.Get(), ToInventoryCubehead);
        }
        else if (!cube && !ToInventoyGirl.empty())
        {
            player->SetTransition(Transition::PlayerAnimating);
            animated = PlayOnce(player->GirlShell.Get(), ToInventoyGirl);
        }
        if (!AudioUp.empty())
            if (SoundHelperObject* s = (cube ? player->CubeSoundObject : player->GirlSoundObject).Get())
                s->OnSoundEvent(AudioUp);
        if (!animated)
            player->AnimationCall.Invoke("take", false, 0.0f);
        // The wait depends on the body: with ToDestroyTimeIfCube at 0.8, an item taken by the cube
        // head joins the inventory 0.8 seconds later.
        StartRoutine(JoinInventory(cube ? ToDestroyTimeIfCube : ToDestroyTimeIfGirl));
    }
    InteractableObject::OnUse();
    // Cleared once the base OnUse has run. For a big item PutOnFloor sets it again.
    Usable = false;
}

engine::Routine InventoryOnFloorObject::JoinInventory(float delay)
{
    co_await engine::WaitForSeconds(delay);
    // Looked up after the wait, because the player may have changed or gone in the meantime.
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (player && player->PlayerInventory && InventoryObject)
        player->PlayerInventory->AddObjectToInventory(InventoryObject, false);
    else
        engine::Log::Warning("InventoryOnFloorObject \"" + GetGameObject()->Name() + "\": no player inventory to join");
    OnDestroyCallback.Invoke();
    // Deactivated rather than destroyed, so the object still exists for whoever holds a handle to
    // it.
    GetGameObject()->SetActive(false);
}

void InventoryOnFloorObject::OnInHands()
{
    // The hands are resolved before the first change, so a missing transform leaves the item
    // exactly as it was.
    PlayerCharacter* player = PlayerCharacter::Instance();
    CubeheadShell* cube = player ? player->CubeHeadShell.Get() : nullptr;
    engine::Transform* hands = cube ? cube->InHandsTransform.Get() : nullptr;
    if (!hands)
    {
        engine::Log::Warning("InventoryOnFloorObject \"" + GetGameObject()->Name() + "\": the cube head has no InHandsTransform");
        return;
    }
    GetTransform()->SetParent(hands);
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetEnabled(false);
    // Follows SetParent because the offset is relative to the hands.
    GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
    engine::BoneFollower* follower = GetComponent<engine::BoneFollower>();
    // An existing follower is reused, so repeated lifts do not stack up components.
    if (!follower)
        follower = GetGameObject()->AddComponent<engine::BoneFollower>();
    follower->SetBone("GRAB_THING");
    SetColliderEnabled(false);
}

// Ends the carrying. With a place that has a holder for the item's key, the item takes over that
// place's edge and parent. Without one it keeps its edge, parent and position, but is still shown,
// made usable and released from its bone.
void InventoryOnFloorObject::PutOnFloor(HandObjectPlaceLightup* place)
{
    engine::Transform* holder = nullptr;
    if (place)
    {
        holder = place->HolderFor(InventoryObject ? InventoryObject->Key : std::string());
        if (!holder)
            // The item stays with its parent rather than being left half set down.
            engine::Log::Warning("HandObjectPlaceLightup \"" + place->GetGameObject()->Name() + "\": no holder for \"" +
                                 (InventoryObject ? InventoryObject->Key : std::string()) + "\"; the item stays where it is");
    }
    if (place && holder)
    {
        ConnectedToEdge = place->ConnectedToEdge;
        // The index travels with the edge because Start binds the edge again from CurrentEgdeI
        // when NeedToSetEdge is set.
        CurrentEgdeI = place->ConnectedToEdge ? place->ConnectedToEdge->EdgeI : CurrentEgdeI;
        EdgeT = place->EdgeT;
    }
    if (InventoryObject)
        InventoryObject->HandObject = true;
    if (holder)
    {
        GetTransform()->SetParent(holder, false);
        // The item is already a child at this point, so a count above 1 means something else
        // shares the holder. A second item gets z -0.0001 instead of 0, which keeps the two off
        // the same depth.
        float z = holder->childCount() > 1 ? -0.0001f : 0.0f;
        GetTransform()->SetLocalPosition({0.0f, 0.0f, z});
        GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    }
    // Applied after the reparenting, since a local scale is relative to whichever parent the item
    // has now.
    GetTransform()->SetLocalScale(ScaleStandart);
    Usable = true;
    SetColliderEnabled(true);
    // A follower left in place would keep tying the item to the hand bone.
    if (engine::BoneFollower* f = GetComponent<engine::BoneFollower>())
        engine::Engine::Destroy(f);
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetEnabled(true);
    // A place without a holder for the item is not recorded, so the link is set only to a place
    // that took it.
    ConnectedToPlace = holder ? place : nullptr;
    // Raised last, so listeners see the final parent, edge and place.
    ObjectWasPutOnFloorEvent.Invoke(this);
}
