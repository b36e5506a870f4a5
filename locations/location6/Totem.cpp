/*
 * Runs a one-time intro when the player uses the totem. OnUse records the use and starts a
 * coroutine that sets the global block, plays the body's intro2 animation with its sound, and
 * starts the chameleon at once. The grandmother waits for a named event inside that animation, and
 * its completion restores the idle and lifts the block.
 */
#include "locations/location6/Totem.h"

#include "core/interaction/CharacterUtils.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location6/Chameleon.h"
#include "locations/location6/Grandmother.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Totem, "InteractableObjects.Location6.Totem")
{
    builder.Field("Grandmother", &Totem::Grandmother).DontSave();
    builder.Field("Chameleon", &Totem::Chameleon).DontSave();
    builder.Field("SoundHelper", &Totem::SoundHelper).DontSave();
    builder.Private("_used", &Totem::_used);
}

void Totem::SetOwnCollider(bool on) { Enable(GetGameObject()->GetComponent<engine::Collider2D>(), on); }

void Totem::Start()
{
    if (_used)
        SetOwnCollider(false);
    InteractableObject::Start();
}

void Totem::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Totem::OnUse()
{
    // Set before the coroutine starts, so a save made during the intro already counts the totem as
    // used and Start turns its collider off after a load.
    _used = true;
    StartRoutine("IntroRoutine", IntroRoutine());
}

engine::Routine Totem::IntroRoutine()
{
    SetGlobalBlocked(true);
    if (IsCube())
    {
        CharacterUtils::ForcePoof();
        co_await engine::WaitForSeconds(1.0);
    }
    Call("intro2", true);
    Sound(SoundHelper.Get(), "intro");
    if (location6::Chameleon* c = Chameleon.Get())
        c->StartIntro();
    // Fetched after the cube branch, so both listeners go on the body that is current once the
    // poof and its one-second wait are over.
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    UntilEvent(body, this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (e.Name() != "Location6-2_intro_babka_start")
            return false;
        if (location6::Grandmother* g = Grandmother.Get())
            g->StartIntro();
        return true;
    });
    UntilComplete(body, this, [](engine::TrackEntry* e) {
        if (!IsBodyAnimation(e, "intro2"))
            return false;
        Call("idle", false);
        SetGlobalBlocked(false);
        return true;
    });
    SetOwnCollider(false);
}

} // namespace location6
