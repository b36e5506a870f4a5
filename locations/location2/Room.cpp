/*
 * Watches the player's place on the walk map and asks the controller to switch here once the
 * player is past one of the room's two borders. It also keeps the volumes its clips should return
 * to, which the controller reads when it fades the room back in, and the colliders the controller
 * turns on and off.
 */
#include "locations/location2/Room.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/RoomsController.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Room, "InteractableObjects.Location2.Room")
{
    builder.Field("RoomsController", &Room::RoomsController).DontSave();
    builder.Field("CameraPosition", &Room::CameraPosition).DontSave();
    builder.Field("DarkenSprite", &Room::DarkenSprite).DontSave();
    builder.Field("DarkenOffset", &Room::DarkenOffset).DontSave();
    builder.Field("DarkenSizing", &Room::DarkenSizing).DontSave();
    builder.Field("CurrentA", &Room::CurrentA);
    builder.Field("ConnectedToMap", &Room::ConnectedToMap).DontSave();
    builder.Field("EdgeConnectedLeft", &Room::EdgeConnectedLeft);
    builder.Field("TEdgeConnectedLeft", &Room::TEdgeConnectedLeft);
    builder.Field("EdgeConnectedRight", &Room::EdgeConnectedRight);
    builder.Field("TEdgeConnectedRight", &Room::TEdgeConnectedRight);
    builder.Field("ConnectedObjectsColliders", &Room::ConnectedObjectsColliders).DontSave();
    // Its start-up copy takes the designer's volumes again, so a save would add nothing.
    builder.Field("SoundVolumes", &Room::SoundVolumes).DontSave();
}

SoundHelperObject* Room::Sounds() const { return GetGameObject()->GetComponent<SoundHelperObject>(); }

void Room::Start()
{
    SoundHelperObject* s = Sounds();
    if (!s)
        return;
    // A volume already set for a clip wins; the sound player's own value only fills the gaps.
    for (const auto& [name, volume] : s->AudioClipToRelativeDictionary)
        if (!SoundVolumes.ContainsKey(name))
            SoundVolumes.Set(name, volume);
}

void Room::EnableColliders(bool on)
{
    for (const auto& c : ConnectedObjectsColliders)
        if (engine::Collider2D* collider = c.Get())
            collider->SetEnabled(on);
}

void Room::Update()
{
    InputController* input = InputController::Instance();
    location2::RoomsController* controller = RoomsController.Get();
    if (!input || !controller || input->Blocked)
        return;
    VerticeMovementMap* map = ConnectedToMap.Get();
    // The room stays quiet while the player walks another map, and once it is current it stops
    // asking. A request the controller turns down is simply made again next frame if the player is
    // still past the border.
    if (!map || input->CurrentMap.Get() != map || controller->CurrentlyActiveRoom.Get() == this)
        return;
    // The left border is crossed upwards and the right one downwards. With TEdgeConnectedLeft at
    // 0.3, a player on that edge at 0.35 triggers the switch, while one at exactly 0.3 does not.
    if (map->CurrentPlayerEdge == EdgeConnectedLeft && map->PlayerCurrentT > TEdgeConnectedLeft)
        controller->SwitchRooms(this, true, false);
    if (map->CurrentPlayerEdge == EdgeConnectedRight && map->PlayerCurrentT < TEdgeConnectedRight)
        controller->SwitchRooms(this, true, false);
}

} // namespace location2
