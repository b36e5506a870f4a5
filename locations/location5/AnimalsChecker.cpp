// The wall-based animals checker. The walls report their saved IsOn when they start, and the
// checker makes its wall array only when it has none, so a restored raised wall still shields.

#include <algorithm>
#include <vector>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location5/AnimalsObserver.h"
#include "locations/location5/AnimalsWall.h"
#include "locations/location5/Calls.h"

namespace InteractableObjects::Location5
{

// Watches a river-crossing style puzzle in which some animals may not be left together. Walls
// report being raised or lowered to the observer, whose Update finds the animals by map and by
// place in every frame until the puzzle is completed. A forbidden pair sends the animals back to
// the upper places; when three stand on the middle map, the closed door is hidden and the way to
// the window is switched on. The completed flag and the wall flags are kept with the save.
ENGINE_DEFINE_CLASS(AnimalsObserver, "InteractableObjects.Location5.AnimalsObserver")
{
    builder.Field("Animals", &AnimalsObserver::Animals).DontSave();
    builder.Field("TopMap", &AnimalsObserver::TopMap).DontSave();
    builder.Field("MidMap", &AnimalsObserver::MidMap).DontSave();
    builder.Field("UpLightups", &AnimalsObserver::UpLightups).DontSave();
    builder.Field("MiddleLightups", &AnimalsObserver::MiddleLightups).DontSave();
    builder.Private("_wallsUp", &AnimalsObserver::_wallsUp);
    builder.Private("_completed", &AnimalsObserver::_completed);
    builder.Field("ClosedDoor", &AnimalsObserver::ClosedDoor).DontSave();
    builder.Field("GoToWindow3", &AnimalsObserver::GoToWindow3).DontSave();
}

ENGINE_DEFINE_CLASS(AnimalsWall, "InteractableObjects.Location5.AnimalsWall")
{
    builder.Field("Solved", &AnimalsWall::Solved);
    builder.Field("WallRepresentation", &AnimalsWall::WallRepresentation).DontSave();
    builder.Field("AnimalsObserver", &AnimalsWall::AnimalsObserver).DontSave();
    builder.Field("IsOn", &AnimalsWall::IsOn);
    builder.Field("WallIndex", &AnimalsWall::WallIndex);
}

namespace
{

std::string KeyOf(const InventoryOnFloorObject* a)
{
    // An animal without an inventory object gets an empty key, which matches no rule in Forbidden.
    return a && a->InventoryObject ? a->InventoryObject->Key : std::string();
}

const VerticeMovementMap* MapOf(const InventoryOnFloorObject* a)
{
    const Edge* e = a ? a->ConnectedToEdge.Get() : nullptr;
    const Vertice* v = e ? e->FirstVertice.Get() : nullptr;
    return v ? v->ConnectedToMap.Get() : nullptr;
}

// Whether an animal keyed `a` may not be left with one keyed `b`.
bool Forbidden(const std::string& a, const std::string& b)
{
    // The rule holds in both directions, so a scan that looks only to the right still finds every
    // pair. Wolf and Carrot may stay together.
    return (a == "Wolf" && b == "Goat") || (a == "Goat" && (b == "Carrot" || b == "Wolf")) ||
           (a == "Carrot" && b == "Goat");
}

} // namespace

// ---- AnimalsObserver ----

void AnimalsObserver::Start()
{
    if (_wallsUp.IsNull() || _wallsUp.Length() != 3)
        CheckedArray(*this, "_wallsUp", _wallsUp, 3);
}

bool AnimalsObserver::WallUp(int index) const
{
    // An index outside the array counts as a lowered wall.
    return index >= 0 && static_cast<size_t>(index) < _wallsUp.Length() && _wallsUp[static_cast<size_t>(index)];
}

void AnimalsObserver::OnWallUp(int index)
{
    // A wall may report before the observer's own Start has run, so the array is made ready here
    // as well.
    CheckedArray(*this, "_wallsUp", _wallsUp, 3);
    if (index >= 0 && index < 3)
        _wallsUp[static_cast<size_t>(index)] = true;
}

void AnimalsObserver::OnWallDown(int index)
{
    CheckedArray(*this, "_wallsUp", _wallsUp, 3);
    if (index >= 0 && index < 3)
        _wallsUp[static_cast<size_t>(index)] = false;
}

void AnimalsObserver::ResetAnimals()
{
    // Animals and upper places are paired by position, animal 0 to place 0; the shorter list sets
    // the limit.
    for (size_t i = 0; i < 3 && i < Animals.Length() && i < UpLightups.Length(); ++i)
        if (InventoryOnFloorObject* a = Animals[i].Get())
            a->PutOnFloor(UpLightups[i].Get());
}

void AnimalsObserver::Update()
{
    if (_completed)
        return;
    const VerticeMovementMap* top = TopMap.Get();
    int onTop = 0;
    std::vector<std::string> topKeys;
    // The test on top keeps an animal without a map from matching an unset TopMap.
    for (size_t i = 0; i < Animals.Length(); ++i)
        if (MapOf(Animals[i].Get()) == top && top)
        {
            ++onTop;
            topKeys.push_back(KeyOf(Animals[i].Get()));
        }
    // Three on top is the starting position and the result of a reset. It holds forbidden pairs,
    // so it must leave before the pair test, or the animals would be reset in every frame.
    if (onTop == 3)
        return;
    auto has = [&topKeys](const char* k) { return std::find(topKeys.begin(), topKeys.end(), k) != topKeys.end(); };
    if ((has("Wolf") && has("Goat")) || (has("Goat") && has("Carrot")))
    {
        ResetAnimals();
        return;
    }
    // Comes before the count below, so a forbidden row is sent back instead of completing the
    // puzzle.
    if (ScanMiddleRow())
        return;
    int onMid = 0;
    for (size_t i = 0; i < Animals.Length(); ++i)
        onMid += MidMap && MapOf(Animals[i].Get()) == MidMap.Get() ? 1 : 0;
    if (onMid == 3)
    {
        _completed = true;
        SetActive(ClosedDoor, false);
        SetActive(GoToWindow3, true);
    }
}

// Takes each animal at places 0 to 2 and looks from its own place towards place 3 for one it may
// not be with, until a raised wall ends the search. Returns true when it has reset the animals.
bool AnimalsObserver::ScanMiddleRow()
{
    auto at = [this](size_t place) {
        std::vector<std::string> keys;
        // A place missing from the list yields no animals, so a short list is simply scanned as
        // empty.
        const HandObjectPlaceLightup* p = place < MiddleLightups.Length() ? MiddleLightups[place].Get() : nullptr;
        for (size_t i = 0; p && i < Animals.Length(); ++i)
            if (const InventoryOnFloorObject* a = Animals[i].Get(); a && a->ConnectedToPlace.Get() == p)
                keys.push_back(KeyOf(a));
        return keys;
    };
    for (size_t m = 0; m <= 2; ++m)
        for (const std::string& animal : at(m))
            for (size_t k = m; k <= 3; ++k)
            {
                // The wall is tested before the place of the same index. With wall 1 up, an animal
                // at place 0 is compared within place 0 and the search ends before place 1. Place
                // 3 has no wall of its own.
                if (k <= 2 && WallUp(static_cast<int>(k)))
                {
                    engine::Log::Info(engine::Str("breaked ", k));
                    break;
                }
                for (const std::string& other : at(k))
                    if (Forbidden(animal, other))
                    {
                        ResetAnimals();
                        // Leaves at once, since the reset has moved the animals and the lists
                        // gathered so far no longer hold.
                        return true;
                    }
            }
    return false;
}

// ---- AnimalsWall ----

void AnimalsWall::Start()
{
    InteractableObject::Start();
    if (Location5::AnimalsObserver* o = AnimalsObserver.Get())
    {
        // Both states are reported, so the observer's flag follows the wall's saved IsOn even
        // where its own array says otherwise.
        if (IsOn)
            o->OnWallUp(WallIndex);
        else
            o->OnWallDown(WallIndex);
    }
}

void AnimalsWall::OnMouseClick()
{
    // Worked out afresh on each click, before the base class handles it, so a change of Solved
    // takes effect on the next click.
    Active = !Solved;
    InteractableObject::OnMouseClick();
}

void AnimalsWall::OnUse()
{
    // Holds the state from before the flip: a wall that was up is now hidden and reported as down.
    const bool wasUp = IsOn;
    IsOn = !IsOn;
    SetActive(WallRepresentation, !wasUp);
    if (Location5::AnimalsObserver* o = AnimalsObserver.Get())
    {
        if (wasUp)
            o->OnWallDown(WallIndex);
        else
            o->OnWallUp(WallIndex);
    }
    InteractableObject::OnUse();
}

} // namespace InteractableObjects::Location5
