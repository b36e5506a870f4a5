#pragma once
// A hole in the floor of the upper walk map. Walking over it uncovered makes the player fall to the
// lower map (sounds, an achievement, a room change, a landing point). The board laid over it
// covers it.

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class HandObjectPlaceLightup;
class InventoryOnFloorObject;
class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class PlayableDirector;
}

namespace location2
{

class Deck;
class Room;
class RoomsController;

class FloorHole : public InteractableObject
{
    ENGINE_CLASS(FloorHole, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    bool IsFalling() const { return _falling; }
    // The stretch over the hole, bounds excluded.
    static bool OverHole(float t, float minT, float maxT) { return minT < t && t < maxT; }

    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<location2::RoomsController> RoomsController;
    engine::Handle<Room> RoomToSet;
    engine::Handle<VerticeMovementMap> MapToCheck;
    int EdgeToCheck = 0;
    float MinEdgeT = 0.0f;
    float MaxEdgeT = 0.0f;
    engine::Handle<engine::Transform> DeckHoldPlace;
    engine::Handle<::HandObjectPlaceLightup> HandObjectPlaceLightup;
    engine::Handle<VerticeMovementMap> MapToSetOnFall;
    int EdgeToSetOnFall = 0;
    float EdgeTtoSetOnFall = 0.0f;
    int VerticeToSetOnFall = 0;
    engine::Handle<location2::Deck> Deck;
    engine::Handle<engine::Transform> FallStartPos;
    engine::Handle<engine::Transform> FallEndPos;
    float FallTime = 0.0f;
    float FallWait = 0.0f;
    engine::Array<int> RoomsToDisable;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine WaitForSet(engine::Handle<InventoryOnFloorObject> carried);
    engine::Routine WaitForFall();
    engine::Routine PlaySounds();
    engine::Routine Falling();
    bool Covered() const;
    void Sound(const char* name);

    bool _falling = false;
};

} // namespace location2
