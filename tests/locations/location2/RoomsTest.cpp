/*
 * Checks how the rooms controller follows the player from room to room, darkens the room left
 * behind, moves the camera and records both rooms in the save. The builder lays out six rooms on
 * one map, with the save filled in before the controller starts. Tests then either place the
 * player on a map edge and let the controller notice, or call the switch directly. Results are
 * read from the material's values, the rooms' colliders and the saved indices.
 */
#include "locations/location2/Room.h"
#include "locations/location2/RoomDoor.h"
#include "locations/location2/RoomsController.h"
#include "locations/location2/SaveHelper21.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"

using location2::Room;
using location2::RoomsController;
using location2::SaveHelper21;

namespace location2_tests
{
namespace
{

class RoomsTest : public Location2Fixture
{
protected:
    // Six rooms on the fixture's map; room i is entered on edge i past 0.5 (only 0 and 1 exist on the
    // map, so rooms 2..5 are entered by calls).
    void Make(int currentRoom = -1, int lastRoom = -1)
    {
        engine::GameObject* o = engine::GameObject::Create("Rooms");
        o->SetActive(false);
        save = o->AddComponent<SaveHelper21>();
        // -1 stands for no saved room; both indices must be set before activation, when the
        // controller picks its first room.
        save->CurrentRoom = currentRoom;
        save->LastRoom = lastRoom;
        controller = o->AddComponent<RoomsController>();
        controller->SaveHelper = save;
        controller->DarkeningMaterial = engine::Material::Create(nullptr, "dark");
        controller->Rooms = engine::Array<engine::Handle<Room>>::New(6);
        for (int i = 0; i < 6; ++i)
        {
            engine::GameObject* r = engine::GameObject::Create("Room" + std::to_string(i));
            Room* room = r->AddComponent<Room>();
            room->RoomsController = controller;
            room->ConnectedToMap = map;
            room->EdgeConnectedLeft = i;
            room->TEdgeConnectedLeft = 0.5f;
            // The map has no edge 100, so the right border is out of reach and only the left one
            // can be crossed.
            room->EdgeConnectedRight = 100;
            // Spaced by 10, so the camera's x names the room: 50 means room 5.
            room->CameraPosition = {10.0f * static_cast<float>(i), 0.0f, -10.0f};
            auto* c = engine::GameObject::Create("Clickable" + std::to_string(i))->AddComponent<engine::BoxCollider2D>();
            // Starts disabled, so an enabled collider shows that the controller opened this room.
            c->SetEnabled(false);
            // Two slots with only the first filled: the controller has to cope with an empty
            // handle.
            room->ConnectedObjectsColliders = engine::Array<engine::Handle<engine::Collider2D>>::New(2);
            room->ConnectedObjectsColliders[0] = c;
            controller->Rooms[static_cast<size_t>(i)] = room;
        }
        controller->CurrentlyActiveRoom = controller->Rooms[1];
        o->SetActive(true);
        E().Step();
        // Longer than the switch interval of about 0.2 s, so a test's first switch is not refused
        // because of the start.
        StepSeconds(0.25);
    }
    Room* R(int i) const { return controller->Rooms[static_cast<size_t>(i)].Get(); }
    float Value(const char* name) const { return controller->DarkeningMaterial->GetFloat(name); }
    // Places the player without walking; the controller sees it in the following steps.
    void Stand(int edge, float t)
    {
        map->CurrentPlayerEdge = edge;
        map->PlayerCurrentT = t;
    }
    bool ClickableOn(int room) const { return R(room)->ConnectedObjectsColliders[0]->IsEnabled(); }

    SaveHelper21* save = nullptr;
    RoomsController* controller = nullptr;
};

TEST_F(RoomsTest, ANewGameStartsInTheDesignersRoomWithNoPreviousRoom)
{
    Make();
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(1));
    EXPECT_FLOAT_EQ(Value("_RemoveValue"), 1.0f);
    EXPECT_FLOAT_EQ(Value("_RemoveValue2"), 0.0f);
    EXPECT_TRUE(ClickableOn(1));
    // Starting in the default room does not write to the save.
    EXPECT_EQ(save->CurrentRoom, -1);
}

TEST_F(RoomsTest, ASavedGameRestoresBothRoomsAndTheTurnFlagOfTheSixthRoom)
{
    // Cleared first, so the true below can only come from restoring room 5.
    input->CheckForTURNBug = false;
    Make(5, 2);
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(5));
    EXPECT_EQ(controller->PreviousActiveRoom.Get(), R(2));
    EXPECT_FLOAT_EQ(Value("_RemoveValue2"), 0.5f);
    // The previous room stays half dark at 0.5, in the room as well as in the material.
    EXPECT_FLOAT_EQ(R(2)->CurrentA, 0.5f);
    EXPECT_TRUE(input->CheckForTURNBug);
}

TEST_F(RoomsTest, CrossingABorderSwitchesAndTheSwitchIntervalRefusesAQuickSecond)
{
    Make();
    Stand(0, 0.7f);
    E().Step(2);
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(0));
    EXPECT_EQ(save->CurrentRoom, 0);
    // Room 1 was active but had not been written to the save, so there is still no previous room
    // to record.
    EXPECT_EQ(save->LastRoom, -1);
    EXPECT_TRUE(ClickableOn(0));
    EXPECT_FALSE(ClickableOn(1));

    // 0.19 s after the accepted switch: refused; 0.21 s: accepted.
    Stand(1, 0.1f);
    // The two steps above already used 2/60 s of the interval, hence the subtraction.
    StepSeconds(0.19 - 2.0 / 60.0);
    controller->SwitchRooms(R(2), false, false);
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(0));
    StepSeconds(0.03);
    controller->SwitchRooms(R(2), false, false);
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(2));
    EXPECT_EQ(save->LastRoom, 0);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Value("_RemoveValue"), 1.0f);
    EXPECT_FLOAT_EQ(R(0)->CurrentA, 0.5f);
}

TEST_F(RoomsTest, BlockedStopsASwitchButGlobalBlockedDoesNot)
{
    Make();
    Stand(0, 0.7f);
    input->Blocked = true;
    // The player stands past the border for half a second, far longer than the switch interval, so
    // only Blocked can be holding the switch back.
    StepSeconds(0.5);
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(1));
    input->Blocked = false;
    input->GlobalBlocked = true;
    E().Step(2);
    EXPECT_EQ(controller->CurrentlyActiveRoom.Get(), R(0));
}

TEST_F(RoomsTest, TheSixthRoomSetsTheTurnFlagAndAFallDarkensTheRoomAboveWithoutMovingTheCamera)
{
    auto* cameraObject = engine::GameObject::Create("Camera");
    // Tagged and created before Make, so the main camera exists when the rooms start.
    cameraObject->SetTag("MainCamera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    Make();
    controller->SwitchRooms(R(5), true, false);
    EXPECT_TRUE(input->CheckForTURNBug);
    StepSeconds(0.3);
    const engine::Vector3 before = camera->GetTransform()->position();
    EXPECT_FLOAT_EQ(before.x, 50.0f);
    // The last argument marks a fall: the room left goes to 0 instead of 0.5, and the camera stays
    // at 50 instead of going to 30.
    controller->SwitchRooms(R(3), false, true);
    EXPECT_FALSE(input->CheckForTURNBug);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Value("_RemoveValue2"), 0.0f);
    EXPECT_FLOAT_EQ(R(5)->CurrentA, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetTransform()->position().x, before.x);
}

TEST_F(RoomsTest, ADoorwayWalksFreelyOnlyWithEmptyHands)
{
    Make();
    auto* door = AddInteractable<location2::RoomDoor>("Doorway", 0, 0.2f);
    door->EdgeToGo = 1;
    door->EdgeToGoT = 0.75f;
    E().Step();
    door->OnMouseClick();
    EXPECT_TRUE(door->Active);
    // The click hands the doorway's edge and position to the player as the walking target.
    EXPECT_EQ(player->TargetEdge, 1);
    EXPECT_FLOAT_EQ(player->TargetEdgeT, 0.75f);
}

} // namespace
} // namespace location2_tests
