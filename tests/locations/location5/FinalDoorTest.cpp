/*
 * Tests a door that becomes ready once three cubes show the right signs, and the cubes that are
 * turned to reach that. MakeDoor has to run before MakeCube, since each cube takes the current
 * door pointer. Cubes are turned through OnUse and the body's event, while the readiness case
 * calls SetState on the door directly and so does not depend on turning.
 */
#include <gtest/gtest.h>

#include "core/movement/AnMovementMainObject.h"
#include "locations/location5/Chief.h"
#include "locations/location5/Cube.h"
#include "locations/location5/FinalDoor.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using location5_tests::Location5Fixture;
namespace L5 = InteractableObjects::Location5;

class FinalDoorTest : public Location5Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {location5_tests::Key("cube1", {"turn cube 1", 0.3f, false, {{0.1f, "cub"}}}),
                location5_tests::Key("too_far", {"too far", 0.3f}), location5_tests::Key("win2", {"win2", 0.3f})};
    }

    L5::Cube* MakeCube(int index, int chosen, int right = 1)
    {
        engine::GameObject* o = Held("Cube" + std::to_string(index));
        auto* cube = o->AddComponent<L5::Cube>();
        cube->Animator = Skeleton("CubeSkeleton" + std::to_string(index), {{"1", 0.2f}, {"2", 0.2f}, {"3", 0.2f}, {"4", 0.2f}});
        cube->Index = index;
        // The saved face is written before activation, so that start-up finds it and can pose the
        // skeleton or replace a bad value.
        cube->CurrentlyChosen = chosen;
        cube->CorrentVariant = right;
        cube->FinalDoor = door;
        o->SetActive(true);
        return cube;
    }

    void MakeDoor()
    {
        engine::GameObject* o = Held("FinalDoor");
        door = o->AddComponent<L5::FinalDoor>();
        door->Animator = Skeleton("DoorSkeleton", {{"idle closed", 1.0f}, {"opened idle", 1.0f}, {"open", 0.5f},
                                                   {"ready to open", 0.3f}, {"ready to open idle", 1.0f}});
        door->ConnectedToEdge = map->EdgeAt(1);
        door->EdgeT = 0.5f;
        o->SetActive(true);
    }

    L5::FinalDoor* door = nullptr;
};

TEST_F(FinalDoorTest, ARestoredCubeShowsItsFaceWithoutTurningAndTheFirstTouchTurnsIt)
{
    MakeDoor();
    struct Case
    {
        int chosen;
        const char* shown;
    };
    // A clip is named after the face it turns away from, so a resting cube shows the clip before
    // its face: face 3 shows "2", and face 1 wraps round to "4".
    for (const Case& c : {Case{1, "4"}, Case{3, "2"}})
    {
        L5::Cube* cube = MakeCube(1, c.chosen);
        Frames(1);
        EXPECT_EQ(Current(cube->Animator.Get()), c.shown);
        Frames(3);
        EXPECT_EQ(cube->CurrentlyChosen, c.chosen) << "the start-up jump is no turn";
    }
    L5::Cube* cube = MakeCube(1, 4);
    Frames(2);
    cube->OnUse();
    // The body's event comes at 0.1 s and the cube's clip lasts 0.2 s, so at 0.15 s the turn is
    // half-started and the face still 4. After 0.45 s it is done, and 4 wraps to 1.
    Seconds(0.15);
    EXPECT_EQ(Current(cube->Animator.Get()), "4") << "the turn starts at the body's event";
    EXPECT_EQ(cube->CurrentlyChosen, 4) << "the face counts once the turn has completed";
    Seconds(0.3);
    EXPECT_EQ(cube->CurrentlyChosen, 1);
}

TEST_F(FinalDoorTest, TheDoorIsReadyOnlyWhenAllThreeSignsAreRightAtOnce)
{
    MakeDoor();
    std::vector<L5::Cube*> cubes = {MakeCube(1, 1), MakeCube(2, 1), MakeCube(3, 1)};
    door->ToDisable = engine::Array<engine::Handle<L5::Cube>>::Of({cubes[0], cubes[1], cubes[2]});
    Frames(2);
    door->SetState(1, true);
    door->SetState(2, true);
    // Three true reports arrive in total, but sign 2 has been taken back between them. A door that
    // counted reports would open here; it has to keep the latest state of each sign.
    door->SetState(2, false);
    door->SetState(3, true);
    EXPECT_FALSE(door->Solved()) << "turned away again";
    door->OnUse();
    EXPECT_EQ(FalseGestures(), 1) << "not ready: the refusal";
    door->SetState(2, true);
    EXPECT_TRUE(door->Solved());
    EXPECT_TRUE(door->Active);
    EXPECT_FALSE(cubes[0]->Usable);
    EXPECT_EQ(Current(door->Animator.Get()), "ready to open");
    Seconds(0.4);
    EXPECT_EQ(Current(door->Animator.Get()), "ready to open idle");
}

TEST_F(FinalDoorTest, AChainCubeAnswersOnlyFromItsPlaceAndSaysTooFarFromTheGround)
{
    MakeDoor();
    L5::Cube* cube = MakeCube(1, 2);
    auto* chain = engine::GameObject::Create("Chain")->AddComponent<AnMovementMainObject>();
    cube->NeedAnimationMove = true;
    cube->ConnectedToObject = chain;
    cube->AnMoveIndex = 2;
    // The chain's IsPlayerOn is not set, so the player counts as on the ground: the tap gives the
    // remark and leaves the cube inactive.
    Frames(2);
    cube->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "too_far");
    EXPECT_FALSE(cube->Active);
}

TEST_F(FinalDoorTest, ABadSavedFaceStartsAtOneWithALine)
{
    MakeDoor();
    // Face 7 lies outside 1 to 4, so the cube falls back to 1, which shows as clip "4".
    L5::Cube* cube = MakeCube(2, 7);
    Frames(1);
    EXPECT_EQ(cube->CurrentlyChosen, 1);
    EXPECT_EQ(Current(cube->Animator.Get()), "4");
    EXPECT_EQ(LogCount("saved CurrentlyChosen 7"), 1);
}

} // namespace
