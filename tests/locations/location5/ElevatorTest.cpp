/*
 * Drives the lift with its operator and two buttons over three floors, floor 0 being the top and
 * floor 2 the bottom. MakeLift builds maps, skeletons and components, writes the saved floor, and
 * switches the lift and the lifter on once they refer to each other. The cases then hand over the
 * handle, ride or restore, and compare the lift's floor with the player's map, position and
 * parent. Time is advanced by hand, so each wait is chosen against the clip lengths set in
 * MakeLift.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/movement/Edge.h"
#include "locations/location5/ElevatorWithPal.h"
#include "locations/location5/ElevatorWithPalButton.h"
#include "locations/location5/Lifter.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using location5_tests::Location5Fixture;
namespace L5 = InteractableObjects::Location5;

class ElevatorTest : public Location5Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {location5_tests::Key("handle_give", {"give the handle", 0.5f})};
    }

    // The floor and playerOnLift stand for values read from a save, so they are written before
    // SetActive starts the components. The two buttons are not switched on here, because the first
    // case checks that they stay off until the operator has the handle.
    void MakeLift(int floor = 0, bool playerOnLift = false)
    {
        maps = {MakeMap("Floor0", 10.0f), MakeMap("Floor1", 20.0f), MakeMap("Floor2", 30.0f)};
        engine::GameObject* o = Held("Lift");
        lift = o->AddComponent<L5::ElevatorWithPal>();
        // The stop event comes at 0.4 s and the clip ends at 0.5 s, so the operator's stop and the
        // platform's arrival are two separate moments.
        lift->Animator = Skeleton("PlatformSkeleton", {{"idle", 0.2f, true}, {"0 to 1", 0.5f, false, {{0.4f, "lifter_stop"}}},
                                                       {"1 to 2", 0.5f}, {"1 to 0", 0.5f}, {"2 to 1", 0.5f}});
        lift->ParentOnLift = engine::GameObject::Create("Platform")->GetTransform();
        lift->VerticeMaps = engine::Array<engine::Handle<VerticeMovementMap>>::Of({maps[0], maps[1], maps[2]});
        // These three arrays are indexed by floor and must agree: t = 1 goes with vertex 1 on
        // floors 0 and 1, and t = 0 with vertex 0 on floor 2.
        lift->EdgesToSet = engine::Array<engine::Handle<Edge>>::Of({maps[0]->EdgeAt(0), maps[1]->EdgeAt(0), maps[2]->EdgeAt(0)});
        lift->EdgesTToSet = engine::Array<float>::Of({1.0f, 1.0f, 0.0f});
        lift->VerticeToSet = engine::Array<int>::Of({1, 1, 0});
        // Both arrays are indexed by the floor being left: going down from 0 plays "0 to 1", going
        // up from 1 plays "1 to 0". The empty entries mark the ends, with nothing below floor 2
        // and nothing above floor 0.
        lift->DownAnimations = engine::Array<std::string>::Of({"0 to 1", "1 to 2", ""});
        lift->UpAnimations = engine::Array<std::string>::Of({"", "1 to 0", "2 to 1"});
        engine::GameObject* lo = Held("Lifter");
        lifter = lo->AddComponent<L5::Lifter>();
        lifter->Animator = Skeleton("LifterSkeleton", {{"01 - idle", 1.0f}, {"02 - idle_diverse", 1.0f},
                                                       {"04 - getting_handle", 0.5f}, {"05 - idle_active", 1.0f},
                                                       {"06 - going_up", 1.0f}, {"06 - going_down", 1.0f}});
        lifter->Elevator = lift;
        lift->Lifter = lifter;
        for (auto* b : {&up, &down})
        {
            engine::GameObject* bo = Held(b == &up ? "UpButton" : "DownButton");
            *b = bo->AddComponent<L5::ElevatorWithPalButton>();
            (*b)->ElevatorWithPal = lift;
        }
        up->Direction = L5::ElevatorDirection::Up;
        lift->UpButton = up;
        lift->DownButton = down;
        SetField(lift, "_currentPosition", floor);
        SetField(lift, "_playerOnLift", playerOnLift);
        // The clamp is for the case with saved floor 5, which would otherwise index past the three
        // maps; it puts the player on map 2 while the lift itself falls back to floor 0.
        input->CurrentMap = maps[static_cast<size_t>(std::clamp(floor, 0, 2))];
        o->SetActive(true);
        lo->SetActive(true);
        Frames(1);
    }

    std::array<VerticeMovementMap*, 3> maps{};
    L5::ElevatorWithPal* lift = nullptr;
    L5::Lifter* lifter = nullptr;
    L5::ElevatorWithPalButton* up = nullptr;
    L5::ElevatorWithPalButton* down = nullptr;
};

TEST_F(ElevatorTest, TheButtonsWorkOnlyOnceTheOperatorHasTheHandle)
{
    MakeLift();
    EXPECT_FALSE(up->GetGameObject()->ActiveSelf());
    auto handle = std::make_shared<InventoryObject>();
    handle->Key = "Handle";
    player->PlayerInventory->AddObjectToInventory(handle, false);
    lifter->OnDropReached(handle);
    EXPECT_TRUE(lifter->HasHandle());
    EXPECT_TRUE(up->GetGameObject()->ActiveSelf() && down->GetGameObject()->ActiveSelf());
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 0u);
    EXPECT_EQ(Broadcasts().back(), "handle_give");
}

TEST_F(ElevatorTest, ARideDownEndsOnTheNextFloorsSpotWithInputFreeAndIgnoresOtherCompletions)
{
    MakeLift();
    lift->HandleClick(L5::ElevatorDirection::Up);
    EXPECT_FALSE(lift->Moving) << "no floor above the top";
    lift->HandleClick(L5::ElevatorDirection::Down);
    EXPECT_TRUE(lift->Moving);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(Current(lifter->Animator.Get()), "06 - going_down");
    // After 0.3 s the 0.5 s ride is still under way, though that is longer than one 0.2 s idle
    // loop. The next 0.3 s passes both the stop event and the end of the ride.
    Seconds(0.3);
    EXPECT_EQ(lift->CurrentPosition(), 0) << "the idle loop's completions change nothing";
    Seconds(0.3);
    EXPECT_EQ(lift->CurrentPosition(), 1);
    EXPECT_FALSE(lift->Moving);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_EQ(input->CurrentMap.Get(), maps[1]);
    EXPECT_FLOAT_EQ(maps[1]->PlayerCurrentT, 1.0f);
    EXPECT_EQ(maps[1]->CurrentPlayerVertice, 1);
    EXPECT_EQ(Current(lifter->Animator.Get()), "05 - idle_active") << "stopped at the platform's event";
    EXPECT_EQ(down->ConnectedToEdge.Get(), maps[1]->EdgeAt(0));
    EXPECT_EQ(player->GetTransform()->parent(), lift->ParentOnLift.Get()) << "the player stands on the spot";
    maps[1]->PlayerCurrentT = 0.99f;
    Frames(1);
    EXPECT_EQ(player->GetTransform()->parent(), nullptr) << "only exactly on the spot";
}

TEST_F(ElevatorTest, ARestoreAtTheBottomShowsThePlatformThereWithThePlayerOnIt)
{
    MakeLift(2, true);
    // The bottom has no clip of its own, so it is shown as the ride that leads there, "1 to 2",
    // held at its end.
    engine::TrackEntry* e = lift->Animator->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AnimationName(), "1 to 2");
    EXPECT_GE(e->TrackTime(), e->AnimationDuration());
    EXPECT_EQ(lift->CurrentPosition(), 2);
    EXPECT_EQ(player->GetTransform()->parent(), lift->ParentOnLift.Get());
    const engine::Vector3 local = player->GetTransform()->localPosition();
    EXPECT_NEAR(local.x, -0.07f, 1e-4f);
    EXPECT_NEAR(local.y, -3.675f, 1e-4f);
    EXPECT_NEAR(local.z, 1.1f, 1e-4f);
    Frames(3);
    EXPECT_EQ(lift->CurrentPosition(), 2) << "the restore jump is no arrival";
}

TEST_F(ElevatorTest, ABadSavedFloorStartsAtTheTop)
{
    MakeLift(5);
    EXPECT_EQ(lift->CurrentPosition(), 0);
    EXPECT_EQ(LogCount("saved _currentPosition 5"), 1);
}

} // namespace
