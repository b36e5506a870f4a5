/*
 * Checks in Update whether the player may pass a stretch of one walk edge, and if not carries the
 * player back along a spline. The form colliders are set first, then mask protection is settled,
 * then the player's place on the edge is tested; protection skips that last test. _changed records
 * that the fog is drawn thin, and _hasMask keeps the inventory answer meanwhile. teleportDelay
 * does the carrying over several frames.
 */
#include "locations/location6/Fog.h"

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/ParticleSystem.h"
#include "locations/location6/Helpers.h"
#include "persistence/services/AchievementsBase.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Fog, "InteractableObjects.Location6.Fog")
{
    builder.Field("MapToCheck", &Fog::MapToCheck).DontSave();
    builder.Field("FogSystem", &Fog::FogSystem).DontSave();
    builder.Field("Spline", &Fog::Spline).DontSave();
    builder.Field("ForDisable1", &Fog::ForDisable1).DontSave();
    builder.Field("ForDisable2", &Fog::ForDisable2).DontSave();
    builder.Field("ForDisable3", &Fog::ForDisable3).DontSave();
    builder.Private("_changed", &Fog::_changed).DontSave();
    builder.Private("_hasMask", &Fog::_hasMask).DontSave();
    builder.Private("_timesEntered", &Fog::_timesEntered).DontSave();
}

void Fog::SetThinned(bool thinned)
{
    if (engine::ParticleSystem* p = FogSystem.Get())
        p->SetStartColor(engine::Color{1, 1, 1, thinned ? 0.2f : 0.8f});
}

void Fog::checkoutForPuff()
{
    InputController* input = Input();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    bool allowed = true;
    // An edge outside the map's list (or no map) does not block switching.
    if (map && map->CurrentPlayerEdge >= 0 && map->CurrentPlayerEdge < static_cast<int>(map->Edges.Items().size()))
    {
        const Edge* edge = map->Edges.Items()[static_cast<size_t>(map->CurrentPlayerEdge)].Get();
        // ForDisable2 and ForDisable3 block switching over their whole length, ForDisable1 just
        // beyond 0.2: at 0.2 it is still allowed, at 0.25 not.
        if (edge && (edge == ForDisable2.Get() || edge == ForDisable3.Get()))
            allowed = false;
        else if (edge && edge == ForDisable1.Get() && map->PlayerCurrentT > 0.2f)
            allowed = false;
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // Both bodies get the same setting, so it holds whichever form is in use.
    for (PlayerShell* body : {static_cast<PlayerShell*>(p->GirlShell.Get()), static_cast<PlayerShell*>(p->CubeHeadShell.Get())})
        if (body)
            Enable(body->Collider.Get(), allowed);
}

// More than a query: finding the gas mask also thins the fog and raises _changed, which stops
// Update from searching again.
bool Fog::checkout()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->PlayerInventory || !p->PlayerInventory->InventoryObjects)
        return false;
    for (const InventoryObjectRef& i : p->PlayerInventory->InventoryObjects.Items())
        if (i && i->Key == "GasMask")
        {
            SetThinned(true);
            _changed = true;
            return true;
        }
    return false;
}

void Fog::Update()
{
    checkoutForPuff();
    InputController* input = Input();
    VerticeMovementMap* current = input ? input->CurrentMap.Get() : nullptr;
    EffectsPool* pool = EffectsPool::Instance();
    ::Effect* mask = pool ? pool->GetEffect(EffectType::Mask) : nullptr;
    if (mask)
    {
        mask->EffectDuration = 0.0f;
        // In cube form on this map the mask effect gives no protection, so control goes on to the
        // walk test below.
        if (IsCube() && current && current == MapToCheck.Get())
        {
            SetThinned(false);
            _changed = false;
            _hasMask = false;
        }
        else
        {
            // A success is remembered: with _changed set, later frames reuse _hasMask. A failed
            // search is repeated next frame, so a gas mask picked up while the effect runs is
            // noticed.
            const bool protectedNow = _changed ? _hasMask : (_hasMask = checkout());
            if (protectedNow)
            {
                InteractableObject::Update();
                return;
            }
        }
    }
    else
    {
        _hasMask = false;
        if (_changed)
        {
            SetThinned(false);
            _changed = false;
        }
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && current && current == MapToCheck.Get() && p->CurrentStateID() == StateID::PlayerMove &&
        current->CurrentPlayerEdge == 0 && current->PlayerCurrentT > 0.66f)
    {
        // Equality unlocks on the fifth entry alone; a sixth makes the count 6 and asks for
        // nothing.
        if (++_timesEntered == 5)
            if (AchievementsBase* a = AchievementsBase::Instance())
                a->UnlockAchievement(AchievementsBase::AchievementsEnum::ENTERED_SMOKE_5_TIMES_L6);
        Call("fog", true);
        StartRoutine("teleportDelay", teleportDelay());
    }
    InteractableObject::Update();
}

engine::Routine Fog::teleportDelay()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        co_return;
    // The routine spans many frames and `t` is valid just as long as the player exists, so the
    // handle is checked before `t` is used after a wait.
    engine::Handle<PlayerCharacter> player(p);
    engine::Transform* t = p->GetTransform();
    const engine::Quaternion start = t->rotation();
    const engine::Quaternion target = engine::Quaternion::Euler(0, 0, 1.0f);
    const float turn = TurnTime(IsCube());
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        // At 0.15 s a frame the girl's 0.3 s turn takes two steps, 0.5 and 1.0.
        progress += engine::Time::deltaTime() / turn;
        if (!player.Get())
            co_return;
        t->SetRotation(engine::Quaternion::Lerp(start, target, progress));
        co_await engine::NextFrame();
    }
    progress = 0.0f;
    const float run = RunTime(IsCube());
    while (progress < 1.0f)
    {
        progress += engine::Time::deltaTime() / run;
        if (!player.Get())
            co_return;
        if (BezierSpline* s = Spline.Get())
            t->SetPosition(s->GetPoint(progress));
        co_await engine::NextFrame();
    }
    // The map must also have the player at the start of the edge; left beyond 0.66, the next
    // walking frame in Update would send the player back again.
    if (InputController* input = Input(); input && input->CurrentMap.Get())
        input->CurrentMap->PlayerCurrentT = 0.0f;
    if (player.Get())
        t->SetRotation(engine::Quaternion::Euler(0, 0, 0.119f));
}

void Fog::OnUse() { Call("fog_root", true); }

// _hasMask needs no reset here: with _changed false the next Update sets it anew.
void Fog::OnDisable()
{
    SetThinned(false);
    _changed = false;
}

} // namespace location6
