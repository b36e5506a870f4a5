#pragma once
// Lights the room the player is in and half lights the one left last, through the two cut-out
// slots of the shared darkening material; moves the camera to the room, switches the rooms'
// clickable objects and fades their ambient sounds. The room numbers live in SaveHelper21.

#include <memory>

#include "engine/reflect/Array.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Material;
}

namespace location2
{

class Room;
class SaveHelper21;

class RoomsController : public engine::Behaviour
{
    ENGINE_CLASS(RoomsController, engine::Behaviour)

public:
    void Start() override;

    void SwitchRooms(Room* room, bool cam, bool hidePrevious);
    void DisableRoom(int index);
    void DarkenPrevious(bool wait);
    void SetMaterial(Room* room, bool first);
    void CheckoutSave();
    int IndexOf(const Room* room) const;

    engine::Handle<Room> CurrentlyActiveRoom;
    engine::Handle<Room> PreviousActiveRoom;
    engine::Array<engine::Handle<Room>> Rooms;
    float SwitchTime = 0.2f;
    std::shared_ptr<engine::Material> DarkeningMaterial;
    engine::Handle<location2::SaveHelper21> SaveHelper;

private:
    engine::Routine Switch(bool cam, bool hidePrevious);
    engine::Routine Darken(bool wait);
    void SetFloat(const char* name, float value);
    bool IsSixthRoom(const Room* room) const;

    float _lastSwitchedTime = 0.0f;
};

} // namespace location2
