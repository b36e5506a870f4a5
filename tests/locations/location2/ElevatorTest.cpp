/*
 * Tests the elevator in its three situations: not yet activated, in use, and restored from a save.
 * The factory builds it between two maps with rides of 2 s, and a use picks the direction from the
 * player's current map. The level flag changes when the ride starts, while the map and the
 * player's orientation are checked once it is over.
 */
#include "locations/location2/Elevator.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceAsset.h"

using location2::Elevator;

namespace location2_tests
{
namespace
{

class ElevatorTest : public Location2Fixture
{
protected:
    // Both state fields are set while the object is inactive, so the start-up code places the
    // elevator as if they had been loaded.
    Elevator* Make(bool activated = false, bool onBottom = true)
    {
        Elevator* e = AddInteractable<Elevator>("Elevator", 0, 0.5f);
        e->GetGameObject()->SetActive(false);
        e->AnimatorDoorPart = Skeleton("Door", {{"closed", 1.0f}, {"open_down", 1.0f}, {"open_up", 1.0f}, {"down", 1.0f}, {"up", 1.0f}});
        e->Director = e->GetGameObject()->AddComponent<engine::PlayableDirector>();
        // Iterates over addresses so that all four shared pointers are filled in place; a loop
        // over copies would leave the members empty.
        for (auto* asset : {&e->DownUpGirl, &e->UpDownGirl, &e->DownUpCube, &e->UpDownCube})
        {
            *asset = std::make_shared<engine::SequenceAsset>("ride");
            (*asset)->SetDuration(2.0);
        }
        e->MapDown = map;
        upper = engine::GameObject::Create("MapUp")->AddComponent<VerticeMovementMap>();
        e->MapUp = upper;
        // The two stops differ in edge and in position, 0 at 0.3 and 1 at 0.6, so a mix-up between
        // them shows.
        e->EdgeToSetDown = map->EdgeAt(0);
        e->EdgeTToSetDown = 0.3f;
        e->EdgeToSetUp = map->EdgeAt(1);
        e->EdgeTToSetUp = 0.6f;
        e->TopCollider = engine::GameObject::Create("Top")->AddComponent<engine::BoxCollider2D>();
        e->BottomCollider = engine::GameObject::Create("Bottom")->AddComponent<engine::BoxCollider2D>();
        e->SoundHelper = sounds = Sounds("ElevatorSounds");
        SetField(e, "Activated", activated);
        SetField(e, "IsOnBottom", onBottom);
        e->GetGameObject()->SetActive(true);
        E().Step();
        return e;
    }
    SoundHelperObject* sounds = nullptr;
    VerticeMovementMap* upper = nullptr;
};

TEST_F(ElevatorTest, ADeadElevatorRefusesAndItsActivationOnlyPlacesIt)
{
    Elevator* e = Make();
    // A refused click leaves no target behind, so the player does not set off towards the
    // elevator.
    e->OnMouseClick();
    EXPECT_FALSE(e->Active);
    EXPECT_FALSE(player->TargetInteractable);

    e->Activate();
    EXPECT_TRUE(e->Activated);
    EXPECT_EQ(Count(sounds, "open_down"), 1);
    // Activation opens the door and enables the lower stop, but must not start a ride.
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    EXPECT_TRUE(e->BottomCollider->IsEnabled());
    EXPECT_FALSE(e->TopCollider->IsEnabled());
    EXPECT_EQ(e->ConnectedToEdge.Get(), map->EdgeAt(0));
    EXPECT_FLOAT_EQ(e->EdgeT, 0.3f);
}

TEST_F(ElevatorTest, TheUseDecidesByTheMapUpsideDownAboveAndUprightBelow)
{
    Elevator* e = Make(true, true);
    input->CurrentMap = map;
    // A positive y scale is the upright stance below; the sign is what the ride turns over.
    player->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    e->OnUse();
    // The flag has already changed here, although the ride still has 2 s to go.
    EXPECT_FALSE(e->IsOnBottom);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    EXPECT_EQ(Count(sounds, "enter_bottom_girl"), 0);
    StepSeconds(2.1);
    EXPECT_EQ(input->CurrentMap.Get(), upper);
    EXPECT_FLOAT_EQ(player->GetTransform()->localScale().y, -0.5f);
    // ScaleStandart has to turn together with the transform, so that the two agree on the
    // orientation.
    EXPECT_FLOAT_EQ(player->ScaleStandart.y, -0.5f);
    EXPECT_TRUE(e->TopCollider->IsEnabled());

    // The saved level says "top", but the map decides: from the upper map the ride goes down.
    e->OnUse();
    EXPECT_TRUE(e->IsOnBottom);
    EXPECT_EQ(Count(sounds, "enter_top_girl"), 1);
    StepSeconds(2.1);
    EXPECT_EQ(input->CurrentMap.Get(), map);
    EXPECT_FLOAT_EQ(player->GetTransform()->localScale().y, 0.5f);
}

TEST_F(ElevatorTest, ARestoredElevatorStandsWhereItWasWithTheDoorsEndPose)
{
    Elevator* e = Make(true, false);
    EXPECT_FALSE(e->IsOnBottom);
    EXPECT_TRUE(e->TopCollider->IsEnabled());
    EXPECT_FALSE(e->BottomCollider->IsEnabled());
    engine::TrackEntry* door = e->AnimatorDoorPart->GetAnimationState()->GetCurrent(0);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->AnimationName(), "open_up");
    // The door clip is 1.0 s long, so this track time means it stands at its end, already open.
    EXPECT_GE(door->TrackTime(), 1.0f);
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerMiniCutscene);
}

} // namespace
} // namespace location2_tests
