/*
 * Handles taking the item and the cutscene that follows. OnUse hands over ToAdd, puts the player
 * into the cutscene and subscribes to the skeleton events of the current character. From there
 * OnBodyEvent runs the scene: events of that body cue the captain, the ship and the sounds, which
 * keeps them in step with its animation. The subscription lasts until the "boat down" event
 * removes it. Start rebuilds the object from the saved flags _taken and _appear.
 */
#include "locations/location4/Medalion.h"

#include <string>

#include "core/interaction/CharacterUtils.h"
#include "core/inventory/InventoryObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location4/Commander.h"
#include "locations/location4/Services.h"
#include "locations/location4/Ship.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Medalion, "InteractableObjects.Location4.Medalion")
{
    builder.Field("soundHelper", &Medalion::soundHelper).DontSave();
    builder.Field("Animator", &Medalion::Animator).DontSave();
    builder.Field("Collider", &Medalion::Collider).DontSave();
    builder.Field("Commander", &Medalion::Commander).DontSave();
    builder.Field("Ship", &Medalion::Ship).DontSave();
    builder.Field("ToAdd", &Medalion::ToAdd).DontSave();
    builder.Private("_taken", &Medalion::_taken);
    builder.Private("_appear", &Medalion::_appear);
    builder.Private("_body", &Medalion::_body).DontSave();
    builder.Private("_eventListener", &Medalion::_eventListener).DontSave();
}

void Medalion::Start()
{
    InteractableObject::Start();
    // Tested before _appear, since taking the item does not clear that flag and both can be set.
    // With neither set, the collider and skeleton object stay as they were.
    if (_taken)
    {
        if (Collider)
            Collider->SetEnabled(false);
        if (Animator)
            Animator->GetGameObject()->SetActive(false);
    }
    else if (_appear)
    {
        if (Animator)
            Animator->GetGameObject()->SetActive(true);
        if (Collider)
            Collider->SetEnabled(true);
        Play(Animator.Get(), "idle", false);
    }
}

void Medalion::OnUse()
{
    _taken = true;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (ToAdd && p->PlayerInventory)
        p->PlayerInventory->AddObjectToInventory(ToAdd, false);
    p->SetCutsceneState(11.0f, true);
    Broadcast("outro", false);
    Sound(soundHelper.Get(), IsCube() ? "outro_cube" : "outro_girl");
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    // A nonzero id means the subscription already exists; a second one would run each cue twice.
    // Without a body or its animation state there is nothing to listen to, and the cues do not
    // run.
    if (!body || !body->GetAnimationState() || _eventListener != 0)
        return;
    // Remembers the very skeleton subscribed to, because the id is only good for that one and the
    // current character is not looked up again at removal.
    _body = body;
    // The callback sits in the body's event list and may outlive this object, so it holds a handle
    // instead of a bare pointer and does nothing once the handle comes up empty.
    _eventListener = body->GetAnimationState()->OnEvent.Add(
        [self = engine::Handle<Medalion>(this)](engine::TrackEntry* entry, const engine::SkeletonEvent& e) {
            if (Medalion* m = self.Get())
                m->OnBodyEvent(entry, e);
        });
}

void Medalion::OnBodyEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    const std::string& name = e.Name();
    // Matches part of a name, so an event called "flag up" would reach the "flag" branch. The
    // first match wins, which makes the order of the tests matter for a name holding two of the
    // words.
    auto has = [&name](const char* word) { return name.find(word) != std::string::npos; };
    location4::Ship* ship = Ship.Get();
    engine::SkeletonAnimation* captain = Commander ? Commander->Animator.Get() : nullptr;
    if (has("podmena"))
    {
        if (Animator)
            Animator->GetGameObject()->SetActive(false);
        Play(captain, "yo-ho-ho", false);
        Sound(soundHelper.Get(), "yo-ho-ho");
    }
    else if (has("arrive"))
    {
        Play(captain, "arrive2", false);
        Sound(soundHelper.Get(), "arrive2");
    }
    else if (has("catch"))
    {
        if (ship)
            Play(ship->Animator.Get(), ship->CurrentlyRight ? "pirate_catch_right" : "pirate_catch_lift", false);
    }
    else if (has("flag"))
    {
        // The side is read when the event arrives, not when the scene starts.
        if (ship)
            Play(ship->Animator.Get(), ship->CurrentlyRight ? "flag_rise_right" : "flag_rise_left", false);
    }
    else if (has("boat down"))
    {
        if (ship)
            ship->GoAway();
        // Remove needs the id that Add returned, so it runs before the id and _body are reset.
        if (_body && _body->GetAnimationState())
            _body->GetAnimationState()->OnEvent.Remove(_eventListener);
        _eventListener = 0;
        _body = nullptr;
    }
}

} // namespace location4
