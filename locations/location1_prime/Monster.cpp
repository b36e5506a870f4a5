/*
 * Drives a monster that goes between hidden and shown until a pot ends the cycle. Two movement
 * places call Activate and Disable, which switch its collider; a click runs Appear, the skeleton's
 * completion callback moves "appear" on to "idle", and a timed routine plays "hide", whose
 * completion allows the next click. OnDropObject breaks the cycle: it sets _closed, detaches the
 * callbacks and starts a timed sequence that shows the pot and makes the animal jump. SaveHelper
 * carries the solved and active marks that Start reads.
 */
#include "locations/location1_prime/Monster.h"

#include "core/movement/AnMovementMainObject.h"
#include "core/movement/AnMovementPlace.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/PotAnimal.h"
#include "locations/location1_prime/SaveHelper1_5.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Monster, "Location1_.Monster")
{
    builder.Field("AnMovementMainObject", &Monster::AnMovementMainObject);
    builder.Field("PotVisual", &Monster::PotVisual);
    builder.Field("ColliderforDisable", &Monster::ColliderforDisable);
    builder.Field("Animator", &Monster::Animator);
    builder.Field("SecondsCount", &Monster::SecondsCount);
    builder.Field("PotAnimal", &Monster::PotAnimal);
    builder.Field("SaveHelper", &Monster::SaveHelper);
    builder.Field("AnMovementPlace", &Monster::AnMovementPlace);
    builder.Field("AnMovementPlaceForDisable", &Monster::AnMovementPlaceForDisable);
    builder.Field("SoundHelper", &Monster::SoundHelper);
    // Both flags are registered as state; the callback tokens are not, since Start obtains new
    // ones.
    builder.Private("_closed", &Monster::_closed);
    builder.Private("_hidden", &Monster::_hidden);
    builder.Method("Activate", &Monster::Activate);
    builder.Method("Disable", &Monster::Disable);
}

void Monster::SetCollider(bool on)
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void Monster::Start()
{
    InteractableObject::Start();
    SaveHelper1_5* helper = SaveHelper.Get();
    if (helper && helper->MonsterSolved)
    {
        if (engine::GameObject* pot = PotVisual.Get())
            pot->SetActive(true);
        if (::AnMovementPlace* place = AnMovementPlace.Get())
            place->GetGameObject()->SetActive(false);
        // Returning before the subscriptions means that hops between the places no longer switch
        // the collider of a solved monster.
        return;
    }
    _completeToken = spine::OnComplete(Animator.Get(), this, &Monster::OnComplete);
    engine::Handle<Monster> self(this);
    if (::AnMovementPlace* place = AnMovementPlace.Get())
        _activateToken = place->Callback.Add([self] {
            if (Monster* m = self.Get())
                m->Activate();
        });
    if (::AnMovementPlace* place = AnMovementPlaceForDisable.Get())
        _disableToken = place->Callback.Add([self] {
            if (Monster* m = self.Get())
                m->Disable();
        });
    if (helper && helper->MonsterActive)
        Activate();
    SetCollider(false);
}

void Monster::Activate()
{
    if (SaveHelper1_5* h = SaveHelper.Get())
        h->MonsterActive = true;
    SetCollider(true);
}

void Monster::Disable()
{
    if (SaveHelper1_5* h = SaveHelper.Get())
        h->MonsterActive = false;
    SetCollider(false);
}

void Monster::Update()
{
    InteractableObject::Update();
    // Until the pot is on, this collider is forced off every frame, so enabling it elsewhere does
    // not last. Closing ends that but does not turn it on.
    if (!_closed)
        if (engine::Collider2D* c = ColliderforDisable.Get())
            c->SetEnabled(false);
}

void Monster::OnMouseClick()
{
    if (_hidden && !_closed)
        Appear();
}

void Monster::Appear()
{
    if (!GetGameObject()->ActiveSelf())
        GetGameObject()->SetActive(true);
    calls::Body("scare_of_flower", true);
    spine::Set(Animator.Get(), 0, "appear", false);
    calls::Sound(SoundHelper.Get(), "appear");
    _hideRoutine = StartRoutine(HideMonster(SecondsCount));
    _hidden = false;
}

engine::Routine Monster::HideMonster(int seconds)
{
    // The wait counts from Appear and so includes the "appear" animation: with SecondsCount 3,
    // "hide" starts about three seconds after the click.
    co_await engine::WaitForSeconds{static_cast<double>(seconds)};
    spine::Set(Animator.Get(), 0, "hide", false);
    calls::Loop(SoundHelper.Get(), "idle", false);
}

void Monster::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "appear")
    {
        spine::Set(Animator.Get(), 0, "idle", true);
        calls::Loop(SoundHelper.Get(), "idle", true);
    }
    else if (name == "hide")
    {
        _hideRoutine = {};
        _hidden = true;
    }
}

bool Monster::OnDropObject(InventoryObjectRef item)
{
    ::AnMovementMainObject* chain = AnMovementMainObject.Get();
    const bool onChain = calls::PlayerState() == StateID::PlayerObjectMove;
    // The tests run left to right, so item and chain are known to be non-null before they are
    // read. A pot dropped at place 2, or while the player's state is not PlayerObjectMove, goes to
    // the base class instead.
    if (!item || item->Key != "Pot" || !onChain || !chain || chain->CurrentlyOnPlace != 3)
    {
        DropActive = false;
        return InteractableObject::OnDropObject(item);
    }
    DropActive = true;
    calls::Body("cover_flower");
    calls::Sound(SoundHelper.Get(), "cover_flower");
    StartRoutine(hideObjectDelay());
    // The runtime's empty animation reads as no current animation.
    const std::string_view now = spine::Current(Animator.Get());
    // Only a monster that is out needs sending back; one already on "hide" is left as it is.
    if (!now.empty() && now != "hide" && now != "empty")
    {
        spine::Set(Animator.Get(), 0, "hide", false);
        calls::Loop(SoundHelper.Get(), "idle", false);
    }
    _closed = true;
    if (SaveHelper1_5* h = SaveHelper.Get())
        h->MonsterSolved = true;
    // With the completion callback gone, the end of "hide" no longer sets _hidden. With the place
    // callbacks gone, a later hop, including the one hideObjectDelay triggers, no longer runs
    // Activate or Disable.
    spine::DropComplete(Animator.Get(), _completeToken);
    if (::AnMovementPlace* place = AnMovementPlace.Get())
        place->Callback.Remove(_activateToken);
    if (::AnMovementPlace* place = AnMovementPlaceForDisable.Get())
        place->Callback.Remove(_disableToken);
    item->Destroy();
    SetCollider(false);
    // A hide still pending from Appear would otherwise play "hide" once more on the covered
    // monster.
    if (_hideRoutine.IsRunning())
        StopRoutine(_hideRoutine);
    _hideRoutine = {};
    return true;
}

// Counted from the drop, the pot shows after 0.533 seconds, and the places and the animal follow
// at about 0.863.
engine::Routine Monster::hideObjectDelay()
{
    co_await engine::WaitForSeconds{0.533};
    if (engine::GameObject* pot = PotVisual.Get())
        pot->SetActive(true);
    co_await engine::WaitForSeconds{0.33};
    if (::AnMovementPlace* place = AnMovementPlace.Get())
        place->GetGameObject()->SetActive(false);
    if (::AnMovementPlace* place = AnMovementPlaceForDisable.Get())
        place->OnMouseClick();
    if (Location1_::PotAnimal* animal = PotAnimal.Get())
        animal->Jump();
}

} // namespace Location1_
