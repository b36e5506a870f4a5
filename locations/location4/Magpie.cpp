/*
 * Runs a bird that idles, reacts to clicks and dropped items, and trades its own item for one
 * particular key. Start picks the resting loop from _hasMedalion and subscribes OnComplete, which
 * chooses the next animation by the name of the one that just ended. Update only raises a flag
 * when a random wait has run out; OnComplete reads it when idle1 finishes a pass, so the switch to
 * idle2 falls on a loop boundary. Clicks and drops clear Usable, and the end of the short
 * reactions sets it again.
 */
#include "locations/location4/Magpie.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Magpie, "InteractableObjects.Location4.Magpie")
{
    builder.Field("Animator", &Magpie::Animator).DontSave();
    builder.Field("soundHelper", &Magpie::soundHelper).DontSave();
    builder.Private("_t", &Magpie::_t);
    builder.Private("_RandomlyActivate", &Magpie::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Magpie::_RandomlyActivateTime);
    builder.Field("RandomlyActivateMin", &Magpie::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Magpie::RandomlyActivateMax);
    builder.Field("ToAdd", &Magpie::ToAdd);
    // Saved, because Start needs it to bring back the bird that has already traded.
    builder.Private("_hasMedalion", &Magpie::_hasMedalion);
}

// Animation and sound are named apart because they can differ: shiny goes with shine, and both
// exchange animations share one sound.
void Magpie::PlayWithSound(const char* animation, bool loop, const char* sound)
{
    Play(Animator.Get(), animation, loop);
    Sound(soundHelper.Get(), sound);
}

// The flag has to drop along with the new draw, or the next end of idle1 would start idle2 at
// once. With the defaults 5 and 10, a draw of 7 at time 100 lets Update raise it on the first
// frame past 107.
void Magpie::RestartWait()
{
    _t = engine::Time::time();
    _RandomlyActivate = false;
    _RandomlyActivateTime = engine::Random::Range(RandomlyActivateMin, RandomlyActivateMax);
}

void Magpie::Start()
{
    InteractableObject::Start();
    OnCompleteOf(Animator.Get(), this, &Magpie::OnComplete);
    if (_hasMedalion)
    {
        SetCollider(GetGameObject(), false);
        PlayWithSound("idle_with_medalion", true, "idle_with_medalion");
        return;
    }
    PlayWithSound("idle1", true, "idle1");
    _t = engine::Time::time();
    _RandomlyActivateTime = engine::Random::Range(RandomlyActivateMin, RandomlyActivateMax);
}

void Magpie::Update()
{
    InteractableObject::Update();
    // Once raised, the flag stays up until RestartWait; after the trade the timer no longer
    // counts.
    if (!_hasMedalion && !_RandomlyActivate && engine::Time::time() - _t > _RandomlyActivateTime)
        _RandomlyActivate = true;
}

void Magpie::OnMouseClick()
{
    if (!Usable)
        return;
    PlayWithSound("shiny", false, "shine");
    Usable = false;
}

bool Magpie::OnDropObject(InventoryObjectRef obj)
{
    // Any item may be dropped here; sorting by key waits until OnDropReached.
    DropActive = true;
    return InteractableObject::OnDropObject(obj);
}

void Magpie::OnDropReached(InventoryObjectRef obj)
{
    if (obj && obj->Key == "Medalion")
    {
        obj->Destroy();
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (ToAdd && p && p->PlayerInventory)
            p->PlayerInventory->AddObjectToInventory(ToAdd, false);
        // Flag, items and collider are settled before TakeCheckpoint, so a checkpoint taken there
        // holds the finished trade; the animation only follows it.
        _hasMedalion = true;
        Usable = false;
        SetCollider(GetGameObject(), false);
        TakeCheckpoint();
        StartRoutine("MedalionAnim", MedalionAnim());
        Broadcast("exchange");
        Sound(soundHelper.Get(), IsCube() ? "exchange_cube" : "exchange_girl");
    }
    else
    {
        // A look, and the item goes back.
        PlayWithSound("nope", false, "nope");
        // Stays cleared until OnComplete sees the end of "nope". An empty obj takes this branch
        // too.
        Usable = false;
    }
    InteractableObject::OnDropReached(obj);
}

engine::Routine Magpie::MedalionAnim()
{
    // The bird joins in late, 1.166 s after the drop for the cube and 1.5 s otherwise. Meanwhile
    // the cleared Usable keeps idle1 from passing into idle2.
    co_await engine::WaitForSeconds(IsCube() ? 1.166 : 1.5);
    PlayWithSound(IsCube() ? "exchange_cube" : "exchange_girl", false, "exchange");
}

void Magpie::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle1")
    {
        if (_RandomlyActivate && Usable)
            PlayWithSound("idle2", false, "idle2");
    }
    else if (name == "idle2")
    {
        if (Usable)
            PlayWithSound("idle1", true, "idle1");
        // The new wait counts from the end of idle2, so the time idle2 itself takes is not part of
        // it.
        RestartWait();
        Usable = true;
    }
    else if (name == "nope" || name == "shiny")
    {
        PlayWithSound("idle1", true, "idle1");
        Usable = true;
    }
    else if (name == "exchange_girl" || name == "exchange_cube")
    {
        PlayWithSound("idle_with_medalion", true, "idle_with_medalion");
    }
}

} // namespace location4
