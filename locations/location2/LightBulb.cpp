/*
 * Runs a lamp that takes a jar of fireflies from the player and burns away grass. A click with a
 * full enough jar makes the lamp the player's target; OnUse then commits the state, and the
 * LampGlass routine plays the hand-over and takes the jar away. From there the bulb's animation
 * events drive the rest: the end of "activation" starts Burn and "burn2", and the end of "burn2"
 * hides the grass. CheckoutSave jumps straight to the burnt result when _activated is already set.
 */
#include "locations/location2/LightBulb.h"

#include "core/input/InputController.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/GlassJar.h"
#include "locations/location2/Holes.h"
#include "locations/location2/MoleHole.h"
#include "locations/location2/Players.h"
#include "locations/location2/SaveHelp21.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(LightBulb, "InteractableObjects.Location2.LightBulb")
{
    builder.Field("GlassJarKey", &LightBulb::GlassJarKey).DontSave();
    builder.Field("ConnectedHoles", &LightBulb::ConnectedHoles).DontSave();
    builder.Field("AnimatorBulb", &LightBulb::AnimatorBulb).DontSave();
    builder.Field("GrassAnimators", &LightBulb::GrassAnimators).DontSave();
    builder.Field("Fireflies", &LightBulb::Fireflies).DontSave();
    builder.Field("MoleHole", &LightBulb::MoleHole).DontSave();
    builder.Field("SoundHelper", &LightBulb::SoundHelper).DontSave();
    builder.Private("_activated", &LightBulb::_activated);
}

namespace
{
// Null when there is no player, when the hands are empty and when they hold something other than a
// jar, so callers need a single test.
GlassJar* CarriedJar(const PlayerCharacter* p) { return p ? dynamic_cast<GlassJar*>(p->ObjectInHands.Get()) : nullptr; }

// Either argument may be null and that half is then skipped; LampGlass passes no hole because
// OnUse has already cleared GrassActive.
void SetBurnt(location2::MoleHole* hole, Holes* holes)
{
    if (hole)
        hole->GrassActive = false;
    if (holes)
        holes->Active = true;
}
} // namespace

void LightBulb::Start()
{
    InteractableObject::Start();
    Play(AnimatorBulb.Get(), "idle", true);
    ListenComplete(AnimatorBulb.Get(), this, &LightBulb::OnCompleteAnimation);
    CheckoutSave();
}

void LightBulb::CheckoutSave()
{
    if (!_activated)
        return;
    HideGrass();
    SetBurnt(MoleHole.Get(), ConnectedHoles.Get());
    SetOwnCollider(GetGameObject(), false);
}

void LightBulb::HideGrass()
{
    for (const engine::Handle<engine::SkeletonAnimation>& g : GrassAnimators)
        if (engine::SkeletonAnimation* s = g.Get())
            s->GetGameObject()->SetActive(false);
}

void LightBulb::ShowFireflies(bool on)
{
    for (const engine::Handle<engine::GameObject>& f : Fireflies)
        if (engine::GameObject* o = f.Get())
            o->SetActive(on);
}

// A positive dz lowers local z. The shift is relative, so the 1.1 applied when "burn2" starts must
// be matched by the -1.1 at its end, or the lamp would stay displaced.
void LightBulb::MoveTowardsViewer(float dz)
{
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(t->localPosition() + engine::Vector3(0.0f, 0.0f, -dz));
}

void LightBulb::OnMouseOn()
{
    if (Usable)
        _mouseOn = true;
}

void LightBulb::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    GlassJar* jar = CarriedJar(p);
    // Five is the least that counts: with 4 fireflies 4 > 4 is false and the player gets
    // "glass_false", with 5 the click goes on.
    const bool ready = jar && jar->LightersCount() > 4;
    Active = ready;
    if (jar && !ready)
    {
        BroadcastToPlayer("glass_false");
        return;
    }
    if (p->ObjectInHands && !jar)
        return;
    const StateID state = p->CurrentStateID();
    if (state == StateID::PlayerCutscene || state == StateID::PlayerAnimating)
        return;
    // If ready is false here the hands are empty, since a jar short of fireflies and any other
    // object have both returned above.
    if (ready)
        p->SetTarget(this, false);
    else if (state == StateID::PlayerIdle)
        BroadcastToPlayer("false");
}

void LightBulb::OnUse()
{
    if (InputController* input = InputController::Instance())
    {
        // Both blocks last until the end of LampGlass, about 1.83 s later (1.166 + 0.66).
        // LampGlass has to reach its last lines to release them, so an early return added there
        // must release them too.
        input->BlockSaves = true;
        input->GlobalBlocked = true;
    }
    InteractableObject::OnUse();
    Usable = false;
    SetOwnCollider(GetGameObject(), false);
    BroadcastToPlayer("give_glass");
    _activated = true;
    if (location2::MoleHole* hole = MoleHole.Get())
        hole->GrassActive = false;
    StartRoutine("LampGlass", LampGlass());
}

engine::Routine LightBulb::LampGlass()
{
    PlayClip(SoundHelper.Get(), "glass_to_lamp");
    co_await engine::WaitForSeconds(1.166);
    Play(AnimatorBulb.Get(), "activation", false);
    co_await engine::WaitForSeconds(0.66);
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (GlassJar* jar = CarriedJar(p))
    {
        jar->GetTransform()->SetParent(nullptr);
        jar->GetGameObject()->SetActive(false);
        // Left set, a load would put the used jar back into the cube's hands.
        if (SaveHelp21* s = jar->Savehelper.Get())
            s->AquaInHands = false;
    }
    // Cleared after CarriedJar has run, because the jar is found through this handle.
    if (p)
        p->ObjectInHands = nullptr;
    SetBurnt(nullptr, ConnectedHoles.Get());
    if (InputController* input = InputController::Instance())
    {
        input->BlockSaves = false;
        input->GlobalBlocked = false;
    }
}

// Chains the bulb's animations by name. The looping "idle" matches neither branch, so its
// completions change nothing.
void LightBulb::OnCompleteAnimation(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "activation")
    {
        Play(AnimatorBulb.Get(), "burn2", false);
        ShowFireflies(true);
        StartRoutine("Burn", Burn());
        MoveTowardsViewer(1.1f);
    }
    else if (entry->AnimationName() == "burn2")
    {
        HideGrass();
        ShowFireflies(false);
        Play(AnimatorBulb.Get(), "idle", true);
        MoveTowardsViewer(-1.1f);
    }
}

engine::Routine LightBulb::Burn()
{
    PlayClip(SoundHelper.Get(), "glasspot_light");
    co_await engine::WaitForSeconds(1.333);
    PlayClip(SoundHelper.Get(), "grass_burn");
    // The pieces catch fire 0.05 s apart. With 4 of them the explosion sound comes 1.333 + 0.2 +
    // 0.5 = 2.033 s after Burn starts.
    for (const engine::Handle<engine::SkeletonAnimation>& g : GrassAnimators)
    {
        Play(g.Get(), "burn", false);
        co_await engine::WaitForSeconds(0.05);
    }
    co_await engine::WaitForSeconds(0.5);
    PlayClip(SoundHelper.Get(), "glasspot_explosion");
}

} // namespace location2
