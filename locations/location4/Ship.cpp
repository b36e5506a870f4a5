/*
 * Drives the ship by its own animation endings: a method starts a clip on track 0, and OnComplete
 * picks what follows by the name of the clip that ended. A tap flips CurrentlyRight at once, while
 * Moving stays set until the crossing clip ends. Landings take a separate path: DropPirate shows
 * the catch, OnDroppedInShip raises the count, and the fourth one leads to RevealMedalion, whose
 * listener brings the medallion to rest. Start rebuilds the same states from the saved side, count
 * and away flag, without replaying the scenes.
 */
#include "locations/location4/Ship.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location4/Commander.h"
#include "locations/location4/Medalion.h"
#include "locations/location4/Services.h"
#include "locations/location4/ShipPassenger.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Ship, "InteractableObjects.Location4.Ship")
{
    builder.Field("soundHelper", &Ship::soundHelper).DontSave();
    builder.Field("Animator", &Ship::Animator).DontSave();
    builder.Field("Medalion", &Ship::Medalion).DontSave();
    builder.Field("Commander", &Ship::Commander).DontSave();
    builder.Field("CurrentlyRight", &Ship::CurrentlyRight);
    builder.Field("Moving", &Ship::Moving).DontSave();
    builder.Field("UIToActivateOnCompletion", &Ship::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &Ship::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToActivateOnCompletion3", &Ship::UIToActivateOnCompletion3).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &Ship::UIToDeactivateOnCompletion).DontSave();
    builder.Field("UIToDeactivateOnCompletion2", &Ship::UIToDeactivateOnCompletion2).DontSave();
    builder.Field("Pirates", &Ship::Pirates).DontSave();
    builder.Private("_dropped", &Ship::_dropped);
    builder.Private("_away", &Ship::_away);
    builder.Private("_medalionListener", &Ship::_medalionListener).DontSave();
}

namespace
{
// Play blends from the previous clip by the mix duration; zero makes the new pose appear at once.
// Play gives null without a skeleton, hence the check.
engine::TrackEntry* PlayNoMix(engine::SkeletonComponent* s, std::string_view name, bool loop)
{
    engine::TrackEntry* e = Play(s, name, loop);
    if (e)
        e->SetMixDuration(0.0f);
    return e;
}
} // namespace

// Reached from two sides: Start, when a save already has the ship away, and OnComplete, when a
// "down" clip has ended.
void Ship::Hide()
{
    if (Commander)
        Commander->GetGameObject()->SetActive(false);
    // The ship group is the parent of the ship's parent.
    engine::Transform* parent = GetTransform()->parent();
    engine::Transform* group = parent ? parent->parent() : nullptr;
    if (group)
        group->GetGameObject()->SetActive(false);
}

void Ship::PlaceAt(bool right) { PlayNoMix(Animator.Get(), right ? "idle_right" : "idle_left", true); }

void Ship::Start()
{
    // An away ship returns before the handler is subscribed and before the base Start, so nothing
    // below runs for it.
    if (_away)
    {
        Hide();
        return;
    }
    OnCompleteOf(Animator.Get(), this, &Ship::OnComplete);
    InteractableObject::Start();
    if (Animator && Animator->GetSkeleton())
        for (const char* slot : {"cabina", "stairs", "tools"})
            if (engine::Slot* s = Animator->GetSkeleton()->FindSlot(slot))
                s->SetAttachment(nullptr);
    // The side is flipped when a crossing begins, so a save made halfway loads with the ship
    // already at its destination.
    PlaceAt(CurrentlyRight);
    if (Pirates.Length() == 0)
        return;
    // A pirate counts as aboard once its flag is set, before its figure has settled and the count
    // grew; a save in between must not lose a landing.
    int aboard = 0;
    for (auto& p : Pirates)
        if (auto* passenger = dynamic_cast<ShipPassenger*>(p.Get()); passenger && passenger->IsAboard())
            ++aboard;
    // For example, a save taken between the fourth pirate's flag and its landing has _dropped at 3
    // and four passengers aboard. The count becomes 4 here, and the check below then reveals the
    // medallion.
    if (aboard != _dropped)
    {
        engine::Log::Info(GetGameObject()->Path() + ": Ship: " + std::to_string(aboard) + " pirates aboard, " +
                          std::to_string(_dropped) + " counted; the count follows the pirates");
        _dropped = aboard;
    }
    // Appeared and Taken keep a medallion that is already out or collected from being set up
    // again.
    if (_dropped >= 4 && Medalion && !Medalion->Appeared() && !Medalion->Taken())
        RevealMedalion(true);
}

void Ship::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // A tap is dropped during a crossing and while the player is in another state than idle, so
    // two crossings can't overlap.
    if (Moving || !p || p->CurrentStateID() != StateID::PlayerIdle)
        return;
    if (Commander)
        Commander->Move();
    // Sent before the flip, so the message names the side being left: from the left mooring it is
    // "boat_left", and the clip below is then "move_right".
    Broadcast(CurrentlyRight ? "boat_right" : "boat_left");
    Moving = true;
    CurrentlyRight = !CurrentlyRight;
    if (engine::TrackEntry* e = Play(Animator.Get(), CurrentlyRight ? "move_right" : "move_left", false))
        e->SetMixDuration(0.5f);
    Sound(soundHelper.Get(), "move");
    Sound(soundHelper.Get(), IsCube() ? "command_cube" : "command_girl");
}

void Ship::OnComplete(engine::TrackEntry* entry)
{
    // Endings of clips not named here, such as the looping idles, fall through without effect. The
    // names must match those passed to Play: "pirate_catch_lift" is what DropPirate plays at the
    // left mooring.
    const std::string& name = entry->AnimationName();
    if (name == "move_left" || name == "move_right")
    {
        Moving = false;
        PlaceAt(name == "move_right");
    }
    else if (name == "pirate_catch_lift")
        Play(Animator.Get(), "idle_left", true);
    else if (name == "pirate_catch_right")
        Play(Animator.Get(), "idle_right", true);
    else if (name == "flag_rise_left")
        Play(Animator.Get(), "flag_idle_left", false);
    else if (name == "flag_rise_right")
        Play(Animator.Get(), "flag_idle_right", false);
    else if (name == "down_left" || name == "down_right")
        Hide();
}

// During a crossing CurrentlyRight already holds the destination, so the catch is shown there. If
// Moving stayed set, OnMouseClick would go on refusing taps, because only the end of a crossing
// clears it otherwise.
void Ship::DropPirate()
{
    // The catch replaces a crossing, whose completion will never come.
    Moving = false;
    Play(Animator.Get(), CurrentlyRight ? "pirate_catch_right" : "pirate_catch_lift", false);
}

void Ship::OnDroppedInShip()
{
    ++_dropped;
    // Landings one to three get a cheer from the commander; the fourth goes on to the reveal.
    if (_dropped < 4)
    {
        if (Commander)
            Commander->Yohoho();
        return;
    }
    RevealMedalion(false);
}

// With atEndPose true, as Start calls it, only the medallion's state, resting pose and collider
// are set; the sounds, the interface switches and the hint message belong to the live reveal.
void Ship::RevealMedalion(bool atEndPose)
{
    location4::Medalion* medal = Medalion.Get();
    if (medal)
        medal->SetState();
    if (atEndPose)
    {
        // Restored after a load: straight to the medallion's resting look.
        if (medal && medal->Animator)
        {
            medal->Animator->GetGameObject()->SetActive(true);
            medal->Animator->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            Play(medal->Animator.Get(), "idle", false);
        }
        if (medal && medal->Collider)
            medal->Collider->SetEnabled(true);
        return;
    }
    Sound(soundHelper.Get(), "medalion3");
    if (IsCube())
        Sound(soundHelper.Get(), "medalion_catch_cube");
    if (Commander)
        PlayNoMix(Commander->Animator.Get(), CurrentlyRight ? "medalion4_right" : "medalion4_left", false);
    if (medal && medal->Animator)
    {
        engine::SkeletonAnimation* a = medal->Animator.Get();
        a->GetGameObject()->SetActive(true);
        // The right mooring shifts the medallion by 2.18 along x for the length of its clip;
        // OnMedalionComplete puts the local position back to zero.
        if (CurrentlyRight)
        {
            engine::Vector3 p = a->GetTransform()->localPosition();
            a->GetTransform()->SetLocalPosition({p.x + 2.18f, p.y, p.z});
        }
        PlayNoMix(a, CurrentlyRight ? "medalion_right" : "medalion_left", false);
        // A token of 0 means that no listener is registered, so a repeated reveal doesn't add a
        // second one.
        if (_medalionListener == 0)
            _medalionListener = OnCompleteOf(static_cast<engine::SkeletonComponent*>(a), this, &Ship::OnMedalionComplete);
    }
    SetActive(UIToActivateOnCompletion.Get(), true);
    SetActive(UIToActivateOnCompletion2.Get(), true);
    SetActive(UIToActivateOnCompletion3.Get(), true);
    SetActive(UIToDeactivateOnCompletion.Get(), false);
    SetActive(UIToDeactivateOnCompletion2.Get(), false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
}

void Ship::OnMedalionComplete(engine::TrackEntry* entry)
{
    // Other clips on the medallion's skeleton, "idle" among them, must not end the reveal.
    if (entry->AnimationName().find("medal") == std::string::npos)
        return;
    location4::Medalion* medal = Medalion.Get();
    if (!medal || !medal->Animator)
        return;
    // In the live reveal this method enables the collider only now, once the medallion's clip has
    // ended.
    if (medal->Collider)
        medal->Collider->SetEnabled(true);
    if (medal->Animator->GetAnimationState())
        medal->Animator->GetAnimationState()->OnComplete.Remove(_medalionListener);
    _medalionListener = 0;
    medal->Animator->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Play(medal->Animator.Get(), "idle", false);
}

void Ship::GoAway()
{
    // Set before the clip plays, so a save made while it runs loads with the ship hidden.
    _away = true;
    Play(Animator.Get(), CurrentlyRight ? "down_right" : "down_left", false);
}

} // namespace location4
