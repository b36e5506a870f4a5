/*
 * These tests drive the gear puzzle through its public calls: a press, a move of the transform and
 * a release stand in for a drag, after which the rotation flags, the panel and the board are read
 * back. The second half builds the mill, where two boards report to one gear place, which in turn
 * jams its axles and crushes the mill. In both halves the objects are laid out while their panel
 * or place is inactive and are activated afterwards, so the components wake with their fields
 * already filled. Later checks depend on frames being stepped after that.
 */
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location1_double_prime/Gear.h"
#include "locations/location1_double_prime/GearBoard.h"
#include "locations/location1_double_prime/GearGame.h"
#include "locations/location1_double_prime/GearPlace.h"
#include "locations/location1_double_prime/MillController.h"
#include "locations/location1_double_prime/Plate.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::Gear;
using location1pp::GearGame;

// The panel stays inactive through SetUp. A test adds its gears first, then activates the panel
// and steps a frame, so that the game wakes with the full list.
class GearTest : public l1pp_tests::GunFixture
{
protected:
    void SetUp() override
    {
        GunFixture::SetUp();
        panel = Off("GearPanel");
        game = panel->AddComponent<GearGame>();
        game->soundHelper = Speaker("GearSounds");
        board = AddInteractable<location1pp::GearBoard>("LeftBoard", 1, 0.5f);
        board->Animator = Rig("BoardRig", {{"closed", 0.2f}, {"opened", 1.0f, true}});
        board->OpenedAnimation = "opened";
        board->ClosedAnimation = "closed";
        game->GearBoard = board;
    }

    // A gear of body 1 and teeth 1.5 (two mesh below 3, overlap below 2) at x.
    Gear* Add(float x, bool movable, bool driver = false)
    {
        auto* o = engine::GameObject::Create("Gear");
        o->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        Gear* g = o->AddComponent<Gear>();
        g->Radius = 1.0f;
        g->RadiusForRotation = 1.5f;
        g->Movable = movable;
        g->AlwaysRotating = driver;
        g->RotatingSpeed = 30.0f;
        g->GearGame = game;
        // The gear list starts out null, which counts as zero here. Every call builds an array one
        // longer, copies the old handles and puts the new gear last, so the gears keep the order
        // in which they were added.
        const size_t n = game->Gears.IsNull() ? 0 : game->Gears.Length();
        auto gears = engine::Array<engine::Handle<Gear>>::New(n + 1);
        for (size_t i = 0; i < n; ++i)
            gears[i] = game->Gears[i];
        gears[n] = g;
        game->Gears = gears;
        return g;
    }

    // Drags `g` to x and lets go there.
    void DropAt(Gear* g, float x)
    {
        // The press is given the gear's own position, and the move is made straight on the
        // transform with no frames between, so the release judges exactly x.
        const engine::Vector3 at = g->GetTransform()->position();
        g->Press(at);
        g->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        g->Release();
    }

    engine::GameObject* panel = nullptr;
    GearGame* game = nullptr;
    location1pp::GearBoard* board = nullptr;
};

TEST_F(GearTest, ADropIsTakenOnlyBetweenTheBodiesAndTheTeethOfItsNearestGear)
{
    Add(0.0f, false, true);
    Gear* loose = Add(10.0f, true);
    Add(30.0f, false); // keeps the panel unsolved
    panel->SetActive(true);
    Frames(1);
    struct Case
    {
        float x;
        bool taken;
    };
    // The driver at 0 is the nearest gear in all three cases. At 1.9 the bodies overlap (1 + 1 =
    // 2), at 2.5 only the teeth meet, and at 3.1 the teeth are out of reach (1.5 + 1.5 = 3).
    for (const Case& c : {Case{1.9f, false}, Case{2.5f, true}, Case{3.1f, false}})
    {
        SCOPED_TRACE(c.x);
        // The taken case leaves the gear at 2.5, so it is put back before each drop. That makes 10
        // the place a refused gear is expected to return to.
        loose->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
        DropAt(loose, c.x);
        EXPECT_NEAR(loose->GetTransform()->position().x, c.taken ? c.x : 10.0f, 1e-4);
        EXPECT_EQ(loose->CurrentlyRotating, c.taken);
        if (c.taken)
        {
            // The driver turns at +30, so a gear meshed directly with it must have a negative
            // speed.
            EXPECT_LT(loose->RotatingSpeed, 0.0f) << "turns against its driver";
        }
    }
    // One sound for each of the three drops, the two refused ones included.
    EXPECT_EQ(Asked(game->soundHelper.Get(), "put"), 3);
}

TEST_F(GearTest, MeshingGearsAlternateAndLiftingOneStopsWhatItAloneDrove)
{
    Add(0.0f, false, true);
    Gear* middle = Add(2.5f, true);
    Gear* last = Add(5.0f, false);
    Add(30.0f, false); // never meshes: the panel stays open
    panel->SetActive(true);
    Frames(1);
    // The three near gears already stand 2.5 apart, so no drag is needed and the call alone makes
    // the game work out which of them turn.
    game->OnDropped();
    EXPECT_TRUE(middle->CurrentlyRotating);
    EXPECT_TRUE(last->CurrentlyRotating);
    // The sign flips at each mesh: +30 for the driver, negative for the middle gear, positive
    // again for the last.
    EXPECT_LT(middle->RotatingSpeed, 0.0f);
    EXPECT_GT(last->RotatingSpeed, 0.0f);
    // A press without a release keeps the gear lifted. The last gear is then 5 away from the
    // driver, beyond the reach of 3, and has nothing left to turn it.
    middle->Press(middle->GetTransform()->position());
    EXPECT_FALSE(middle->CurrentlyRotating);
    EXPECT_FALSE(last->CurrentlyRotating) << "reached only through the lifted gear";
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(GearTest, AChainThatReachesEveryGearSolvesTheBoardEvenDuringAnEscapeClose)
{
    Add(0.0f, false, true);
    Gear* loose = Add(10.0f, true);
    panel->SetActive(true);
    Frames(1);
    EXPECT_TRUE(input->Blocked);
    // Escape starts the close, and two frames later the panel is still active, which leaves a gap
    // in which a drop can finish the puzzle.
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(panel->ActiveSelf()) << "still sliding out";
    // These two gears are the whole list, so meshing the loose one with the driver completes the
    // chain.
    DropAt(loose, 2.5f);
    EXPECT_TRUE(board->Solved) << "solved at once during the close";
    // Long enough for the slide to end. The solve must not keep the panel open or the input
    // blocked, and the board must still change to its opened animation.
    Run(0.7);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(On(board->Animator.Get()), "opened");
}

class MillTest : public l1pp_tests::GunFixture
{
protected:
    // Builds the place, its two boards, the mill and the plate as a save would leave them, then
    // wakes them and steps one frame. It also fills `mill` and `plate`, which are null until a
    // test has called it.
    location1pp::GearPlace* MakePlace(bool leftSolved, bool rightSolved, bool placed, bool crushed = false)
    {
        engine::GameObject* o = Off("GearPlace");
        auto* place = o->AddComponent<location1pp::GearPlace>();
        place->ConnectedToEdge = map->EdgeAt(1);
        place->EdgeT = 0.5f;
        place->Animator = Rig("MillAxles", {{"left_gear_ccw", 1.0f, true}, {"left_axle_ccw", 1.0f, true},
                                            {"right_axle_cw", 1.0f, true}, {"right_gear_cw", 1.0f, true},
                                            {"only left static", 0.2f}, {"stuck", 0.5f}});
        // Each pair joins a handle inside the place with its solved flag, so one loop body builds
        // both boards and writes them straight into the place.
        for (auto [slot, solved] : {std::pair{&place->LeftBoard, leftSolved}, std::pair{&place->RightBoard, rightSolved}})
        {
            auto* b = AddInteractable<location1pp::GearBoard>("Board", 1, 0.2f);
            b->Solved = solved;
            // The way back from board to place: a later OnSolved on a board has to reach the place
            // for its axles to react.
            b->GearPlace = place;
            *slot = b;
        }
        engine::GameObject* millObject = Off("Mill");
        mill = millObject->AddComponent<location1pp::MillController>();
        for (auto* slot : {&mill->ForwardAnimator, &mill->BackAnimator, &mill->VirusAnimator})
            *slot = Rig("MillPart", {{"idle2", 1.0f, true}, {"break", 0.4f}});
        auto* plateObject = engine::GameObject::Create("PlateCreature");
        plate = plateObject->AddComponent<location1pp::Plate>();
        plate->Animator = Rig("PlateRig", {{"suffer", 1.0f, true}, {"freedom", 0.5f}}, {}, plateObject);
        mill->Plate = plate;
        mill->SoundHelper = Speaker("MillSounds");
        SetSaved(mill, "_crushed", crushed);
        place->Mill = mill;
        SetSaved(place, "_placed", placed);
        // Both objects are activated only after the saved flags are written. The mill goes first,
        // so it is already awake when the place wakes.
        millObject->SetActive(true);
        o->SetActive(true);
        Frames(1);
        return place;
    }

    location1pp::MillController* mill = nullptr;
    location1pp::Plate* plate = nullptr;
};

TEST_F(MillTest, WithOnlyTheRightBoardSolvedBothSidesTurnAndBothSolvedJamAndCrushTheMill)
{
    location1pp::GearPlace* place = MakePlace(false, true, true);
    place->CheckSolved();
    // The parts of the axle rig run on tracks of their own: the left gear is read on track 0, the
    // right gear on 3 and the jam on 4.
    EXPECT_EQ(On(place->Animator.Get(), 0), "left_gear_ccw");
    EXPECT_EQ(On(place->Animator.Get(), 3), "right_gear_cw");

    place->LeftBoard->OnSolved();
    EXPECT_EQ(On(place->Animator.Get(), 4), "stuck");
    EXPECT_TRUE(mill->Crushed());
    EXPECT_EQ(On(plate->Animator.Get()), "suffer");
    Run(0.5);
    EXPECT_EQ(On(plate->Animator.Get()), "freedom") << "freed when the break completes";
}

TEST_F(MillTest, ARestoredCrushedMillShowsBrokenWithoutThePlateAndTheJammedPlace)
{
    // Nothing is called on the place or the mill after this. The broken look has to come from
    // waking with the saved flags alone.
    location1pp::GearPlace* place = MakePlace(true, true, true, true);
    EXPECT_FALSE(plate->GetGameObject()->ActiveSelf());
    EXPECT_EQ(On(mill->ForwardAnimator.Get()), "break");
    EXPECT_EQ(On(place->Animator.Get()), "stuck");
}

TEST_F(MillTest, TheGearPlaceTakesOnlyTheGear)
{
    location1pp::GearPlace* place = MakePlace(true, false, false);
    auto stone = std::make_shared<InventoryObject>();
    stone->Key = "Stone";
    // The stone goes first, while DropActive is still unset. After an accepted gear the flag could
    // no longer show a refusal.
    place->OnDropObject(stone);
    EXPECT_FALSE(place->DropActive);
    auto gear = std::make_shared<InventoryObject>();
    gear->Key = "Gear";
    place->OnDropObject(gear);
    EXPECT_TRUE(place->DropActive);
}

} // namespace
