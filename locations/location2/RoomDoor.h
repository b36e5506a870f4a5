#pragma once
// A doorway between two rooms: a tap walks the player through to the spot behind it; the room
// switch follows from the walk.

#include "core/interaction/InteractableObject.h"

namespace location2
{

class RoomDoor : public InteractableObject
{
    ENGINE_CLASS(RoomDoor, InteractableObject)

public:
    void OnMouseOn() override;
    void OnMouseClick() override;

    int EdgeToGo = 0;
    float EdgeToGoT = 0.0f;
};

} // namespace location2
