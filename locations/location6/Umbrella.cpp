/*
 * Takes one umbrella through three states kept in SaveHelper62: hanging, dropped and taken. The
 * first use plays the glide on the player's body and the fall on the umbrella; when the body's
 * animation completes, delay moves the player to the new map and records Dropped. The next use
 * plays the pick-up and, at an event within it, adds the items and records Taken. Start rebuilds
 * the matching state after a load, so a change to the drop has to be made in both paths.
 */
#include "locations/location6/Umbrella.h"

#include "core/interaction/CharacterUtils.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/Log.h"
#include "locations/location6/SaveHelper62.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Umbrella, "InteractableObjects.Location6.Umbrella")
{
    builder.Field("MapToCheck", &Umbrella::MapToCheck).DontSave();
    builder.Field("ToDisable", &Umbrella::ToDisable).DontSave();
    builder.Field("LastLog", &Umbrella::LastLog).DontSave();
    builder.Field("Animator", &Umbrella::Animator).DontSave();
    builder.Field("TopCollider", &Umbrella::TopCollider).DontSave();
    builder.Field("BotCollider", &Umbrella::BotCollider).DontSave();
    builder.Field("MapToSet", &Umbrella::MapToSet).DontSave();
    builder.Field("EdgeToSet", &Umbrella::EdgeToSet).DontSave();
    builder.Field("VerticeToSet", &Umbrella::VerticeToSet).DontSave();
    builder.Field("EdgeTToset", &Umbrella::EdgeTToset).DontSave();
    builder.Field("EdgeAfterFall", &Umbrella::EdgeAfterFall).DontSave();
    builder.Field("ToAdd", &Umbrella::ToAdd).DontSave();
    builder.Field("ToAdd2", &Umbrella::ToAdd2).DontSave();
    builder.Field("SaveHelper", &Umbrella::SaveHelper).DontSave();
}

bool Umbrella::Dropped() const
{
    const location6::SaveHelper62* h = SaveHelper.Get();
    return h && h->Dropped;
}

void Umbrella::Lower()
{
    engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->localPosition();
    // The shift is relative: a z of 2 becomes -3, and a second call would make it -8. It belongs
    // once to a drop, in OnUse when it happens or in Start when it is restored.
    t->SetLocalPosition({p.x, p.y, p.z - 5.0f});
}

// Shared by a live drop and a loaded one, so both leave the umbrella on the same edge, at the same
// T, with BotCollider in place of TopCollider.
void Umbrella::Fallen()
{
    ConnectedToEdge = EdgeAfterFall;
    Enable(TopCollider.Get(), false);
    Enable(BotCollider.Get(), true);
    EdgeT = EdgeTToset;
}

void Umbrella::Start()
{
    InteractableObject::Start();
    const location6::SaveHelper62* h = SaveHelper.Get();
    if (!h)
        engine::Log::Error("Umbrella: no SaveHelper62 is set on " + GetGameObject()->Name());
    if (h && h->Taken)
    {
        SetActive(ToDisable.Get(), false);
        GetGameObject()->SetActive(false);
        return;
    }
    if (!Dropped())
    {
        Play(Animator.Get(), 0, "idle", true);
        return;
    }
    if (engine::TrackEntry* e = Play(Animator.Get(), 0, "fall - girl", false))
    {
        // No mixing and a track time equal to the clip's length put the fall at its end at once: a
        // 2 s clip starts at 2 s, so a loaded umbrella is seen lying, not falling.
        e->SetMixDuration(0.0f);
        e->SetTrackTime(e->AnimationDuration());
    }
    Lower();
    SetActive(ToDisable.Get(), false);
    Fallen();
}

void Umbrella::Update()
{
    if (!Dropped())
    {
        InputController* input = Input();
        VerticeMovementMap* current = input ? input->CurrentMap.Get() : nullptr;
        if (engine::GameObject* o = ToDisable.Get())
        {
            // Hiding tests the hierarchy and showing tests the object's own flag, so an object
            // hidden by an inactive parent is not switched again every frame.
            if (current == MapToCheck.Get() && o->ActiveInHierarchy())
                o->SetActive(false);
            else if (current != MapToCheck.Get() && !o->ActiveSelf())
                o->SetActive(true);
        }
    }
    InteractableObject::Update();
}

void Umbrella::OnMouseClick()
{
    const location6::Log* last = LastLog.Get();
    // The click stays inactive until the last log is down; a missing log counts as not down.
    Active = last && last->Down ? Usable : false;
    NeedsPlayerRotation = !Dropped();
    InteractableObject::OnMouseClick();
}

void Umbrella::OnUse()
{
    if (!Usable)
        return;
    if (!Dropped())
    {
        Call("umbrella_root", true);
        SetActive(ToDisable.Get(), false);
        Lower();
        Play(Animator.Get(), 0, IsCube() ? "fall - cube" : "fall - girl", false);
        UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
            if (!IsBodyAnimation(e, "umbrella_root"))
                return false;
            StartRoutine("delay", delay());
            Call("idle", false);
            return true;
        });
        return;
    }
    // Cleared first, so another use during the pick-up returns at the top of OnUse and cannot add
    // the items twice.
    Usable = false;
    Call("take_umbrella", true);
    UntilEvent(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent& ev) {
        if (ev.Name().find("podmena") == std::string::npos)
            return false;
        PlayerCharacter* p = PlayerCharacter::Instance();
        for (const InventoryObjectRef& item : {ToAdd, ToAdd2})
        {
            if (!item)
                engine::Log::Error("Umbrella: an item to add is not set on " + GetGameObject()->Name());
            else if (p && p->PlayerInventory)
                p->PlayerInventory->AddObjectToInventory(item, false);
        }
        if (location6::SaveHelper62* h = SaveHelper.Get())
            h->Taken = true;
        GetGameObject()->SetActive(false);
        return true;
    });
}

engine::Routine Umbrella::delay()
{
    // Waits one frame, so the idle that OnUse's handler calls right after starting this routine
    // comes before the player is moved.
    co_await engine::NextFrame();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && VerticeToSet.Get())
        p->GetTransform()->SetPosition(VerticeToSet->GetTransform()->position());
    if (InputController* input = Input())
        input->CurrentMap = MapToSet;
    if (VerticeMovementMap* map = MapToSet.Get())
    {
        if (Edge* e = EdgeToSet.Get())
            map->CurrentPlayerEdge = e->EdgeI;
        if (Vertice* v = VerticeToSet.Get())
            map->CurrentPlayerVertice = v->VerticeI;
        map->PlayerCurrentT = EdgeTToset;
    }
    // Recorded after the player and the map are set: from here Update leaves ToDisable alone, and
    // the next use picks up instead of dropping.
    if (location6::SaveHelper62* h = SaveHelper.Get())
        h->Dropped = true;
    Fallen();
}

} // namespace location6
