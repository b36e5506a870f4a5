/*
 * Makes the finished bridge walkable. AddPart raises Parts and, from the second half on, sets the
 * global block and runs ClosingScene, which calls Extend to show the visuals and add two edges to
 * the walk graph. Start restores that result without the scene when Parts is already above one,
 * and BuildBridgeStep reaches it by a counter of its own. The _activated flag lets Extend take
 * effect once, whichever way it is reached. Separately, two flags remember which carrots are gone.
 */
#include "locations/location6/Bridge.h"

#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/ShootingFlower.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Bridge, "InteractableObjects.Location6.Bridge")
{
    builder.Field("Parts", &Bridge::Parts);
    builder.Field("LeftCarrot", &Bridge::LeftCarrot);
    builder.Field("RightCarrot", &Bridge::RightCarrot);
    builder.Field("LeftCarrotObj", &Bridge::LeftCarrotObj).DontSave();
    builder.Field("RightCarrotObj", &Bridge::RightCarrotObj).DontSave();
    builder.Field("Visual1", &Bridge::Visual1).DontSave();
    builder.Field("Visual2", &Bridge::Visual2).DontSave();
    builder.Field("Map", &Bridge::Map).DontSave();
    builder.Field("FirstVertice", &Bridge::FirstVertice).DontSave();
    builder.Field("MiddleVertice", &Bridge::MiddleVertice).DontSave();
    builder.Field("SecondVertice", &Bridge::SecondVertice).DontSave();
    builder.Field("EdgeToAdd", &Bridge::EdgeToAdd).DontSave();
    builder.Field("EdgeToAddRight", &Bridge::EdgeToAddRight).DontSave();
    builder.Field("Flower", &Bridge::Flower).DontSave();
    builder.Field("Dragon1", &Bridge::Dragon1).DontSave();
    builder.Field("Dragon2", &Bridge::Dragon2).DontSave();
    builder.Field("SoundHelper", &Bridge::SoundHelper).DontSave();
    // Left out of the save so that, after loading, Start can pass Extend's guard and add the edges
    // again.
    builder.Private("_activated", &Bridge::_activated).DontSave();
    builder.Private("_parts", &Bridge::_parts).DontSave();
    builder.Method("BuildBridgeStep", &Bridge::BuildBridgeStep);
}

namespace
{

// Builds a new array with the old entries first and the extra ones behind them: 3 edges plus 2
// give 5. The old array is not changed, so the caller has to store the result.
engine::Array<engine::Handle<Edge>> Appended(const engine::Array<engine::Handle<Edge>>& old,
                                             std::initializer_list<Edge*> more)
{
    const auto items = old.Items();
    auto next = engine::Array<engine::Handle<Edge>>::New(items.size() + more.size());
    size_t i = 0;
    for (const auto& e : items)
        next[i++] = e;
    for (Edge* e : more)
        next[i++] = e;
    return next;
}

// The shift is relative to the dragon's present place, so calling this twice moves it 100 units.
void ShiftLeft(engine::SkeletonAnimation* dragon)
{
    if (dragon)
        dragon->GetTransform()->Translate({-50.0f, 0, 0});
}

} // namespace

void Bridge::WatchCarrot(const engine::Handle<InventoryOnFloorObject>& carrot, bool taken, void (Bridge::*handler)(),
                         const char* side)
{
    InventoryOnFloorObject* item = carrot.Get();
    if (!item)
    {
        engine::Log::Error(std::string("Bridge: no ") + side + " carrot is set on " + GetGameObject()->Name());
        return;
    }
    // A carrot already taken is hidden and needs no callback, as its flag is set.
    if (taken)
    {
        item->GetGameObject()->SetActive(false);
        return;
    }
    // The callback holds a handle instead of a raw this and resolves it when the carrot is
    // destroyed, because the bridge may be gone by then.
    engine::Handle<Bridge> self(this);
    item->OnDestroyCallback.Add([self, handler] {
        if (Bridge* b = self.Get())
            (b->*handler)();
    });
}

void Bridge::Start()
{
    WatchCarrot(LeftCarrotObj, LeftCarrot, &Bridge::HandleLeftTaken, "left");
    WatchCarrot(RightCarrotObj, RightCarrot, &Bridge::HandleRightTaken, "right");
    if (Visual2.Get() && Parts > 1)
        Extend();
}

void Bridge::AddPart()
{
    // The first half is just counted. Parts rises before the scene starts, so a state with Parts
    // at 2 is joined directly by Start.
    if (++Parts <= 1)
        return;
    // ClosingScene lifts this block again. Any new exit from that routine must do so too, or the
    // block stays.
    SetGlobalBlocked(true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->ClearTargets();
        p->SetCutsceneState(8.0f, false);
    }
    StartRoutine("ClosingScene", ClosingScene());
}

// The timed waits add up to 7.5 seconds, plus four single frames. Each dragon is switched on two
// frames before it is shifted, and the bridge is joined one second before the block is lifted.
engine::Routine Bridge::ClosingScene()
{
    if (engine::SkeletonAnimation* d = Dragon1.Get())
        d->GetGameObject()->SetActive(true);
    Sound(SoundHelper.Get(), "1");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ShiftLeft(Dragon1.Get());
    co_await engine::WaitForSeconds(3.0);
    if (engine::SkeletonAnimation* d = Dragon2.Get())
        d->GetGameObject()->SetActive(true);
    Sound(SoundHelper.Get(), "2");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ShiftLeft(Dragon2.Get());
    co_await engine::WaitForSeconds(3.5);
    Extend();
    co_await engine::WaitForSeconds(1.0);
    SetGlobalBlocked(false);
    for (const auto& d : {Dragon1, Dragon2})
        if (engine::SkeletonAnimation* s = d.Get())
            s->GetGameObject()->SetActive(false);
}

void Bridge::Extend()
{
    if (_activated)
        return;
    _activated = true;
    SetActive(Visual1.Get(), true);
    SetActive(Visual2.Get(), true);
    if (Vertice* middle = MiddleVertice.Get())
        middle->GetGameObject()->SetActive(true);
    VerticeMovementMap* map = Map.Get();
    // The visuals and the middle vertice are already on at this point; without the map or either
    // edge, the walk graph stays as it was.
    if (!map || !EdgeToAdd.Get() || !EdgeToAddRight.Get())
    {
        engine::Log::Error("Bridge: the map or an edge to add is not set on " + GetGameObject()->Name());
        return;
    }
    // The map gets both edges, while each bank's vertice gets just the one that starts from its
    // side.
    map->Edges = Appended(map->Edges, {EdgeToAdd.Get(), EdgeToAddRight.Get()});
    if (Vertice* first = FirstVertice.Get())
        first->Edges = Appended(first->Edges, {EdgeToAdd.Get()});
    if (Vertice* second = SecondVertice.Get())
        second->Edges = Appended(second->Edges, {EdgeToAddRight.Get()});
}

// Counts in _parts, not in Parts, and plays no scene: the first call shows Visual1, the second
// also shows Visual2 and joins the banks.
void Bridge::BuildBridgeStep()
{
    ++_parts;
    SetActive(Visual1.Get(), true);
    if (_parts > 1)
    {
        SetActive(Visual2.Get(), true);
        Extend();
    }
}

} // namespace location6
