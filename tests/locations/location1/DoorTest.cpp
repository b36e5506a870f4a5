/*
 * Drives a door through arrival, opening and the climb upstairs in a small hand-built scene, then
 * checks clips, sound requests, input locks and player state. The fixture creates the objects the
 * door refers to, and MakeDoor wires them up and starts it with chosen saved flags. A test then
 * taps or opens the door and steps the engine until a state, flag or sound appears. The order of
 * those calls matters, because each tap continues from the state that the previous one left
 * behind.
 */
#include "locations/location1/Door.h"
#include "tests/locations/location1/BodiesScene.h"

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "frontend/cutscenes/FadeInOut.h"

using location1::Door;

namespace
{

class DoorTest : public BodiesScene
{
protected:
    void SetUp() override
    {
        BodiesScene::SetUp();
        auto* faderObject = engine::GameObject::Create("Fader");
        fader = faderObject->AddComponent<FadeInOut>();
        // With no fade at start, the first fade is one that a test or the door asks for.
        fader->NeedFadeOnStart = false;
        fader->Speed = 5.0f;
        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // Each pair is a clip name and its length in seconds. The waits in the tests are picked
        // from these lengths, so changing one means changing the StepSeconds calls that cover it.
        doorSkeleton = Skeleton("DoorSkeleton", {{"door closed", 1.0f},
                                                 {"centipede_arrival", 1.0f},
                                                 {"door_knocking", 1.0f},
                                                 {"door opened", 1.0f},
                                                 {"door opened transfer iddle", 1.0f}});
        worm = Skeleton("Centipede", {{"Location_1_0 - appear_behind_the_door", 1.0f},
                                      {"Location_1_0 - knock-knock", 1.0f},
                                      {"Location_1_0 - idle", 1.0f},
                                      {"Location_1_0 - goingup", 1.0f}});
        window = Skeleton("WindowCreature", {{"Location_1_0 - looking_out-of-window", 0.5f}});
        sounds = Sounds("DoorSounds");
        first = engine::GameObject::Create("Window1");
        second = engine::GameObject::Create("Window2");
        // The second window starts hidden and the first visible, so the swap at the end of the
        // climb shows up on both objects.
        second->SetActive(false);
        auto* secondMapObject = engine::GameObject::Create("Map2");
        secondMap = secondMapObject->AddComponent<VerticeMovementMap>();
        arrival = engine::GameObject::Create("Arrival")->AddComponent<Edge>();
        // A number other than zero, so the edge index found on the second map after the move can
        // be traced to this edge.
        arrival->EdgeI = 3;
        E().Step(2);
    }

    // A door restored with these saved flags, started (the scene makes it usable and collidable).
    Door* MakeDoor(bool arrived = false, bool opened = false, bool used = false)
    {
        Door* d = AddInteractable<Door>("Door", 1, 0.5f, false);
        // The door stays inactive until every reference and flag is set, because its start-up
        // reads them. Flags written after activation would leave it started as an untouched door.
        d->GetGameObject()->SetActive(false);
        d->Animator = doorSkeleton;
        d->AnimatorWorm = worm;
        d->AnimatorWindow = window;
        d->SoundHelper = sounds;
        d->WindowToDisable = first;
        d->WindowToEnable = second;
        d->VerticeMovementMapToSet = secondMap;
        d->EdgeToSet = arrival;
        d->IToSet = 0.25f;
        // The delay and its spread give peeks 2.0 - 0.5 = 1.5 to 2.0 + 0.5 = 2.5 seconds apart,
        // the range the peek test measures.
        d->WindowShowTimeDelay = 2.0f;
        d->WindowShowDelayDelta = 0.5f;
        SetField(d, "_arrived", arrived);
        SetField(d, "_opened", opened);
        SetField(d, "_used", used);
        d->GetGameObject()->SetActive(true);
        E().Step();
        return d;
    }

    // Adds one for each request whose name matches exactly, over everything requested so far. The
    // total is not reset between calls, so a test that wants to see silence compares two readings.
    int Count(const std::string& sound) const
    {
        int n = 0;
        for (const std::string& s : Requests(sounds))
            n += s == sound;
        return n;
    }

    FadeInOut* fader = nullptr;
    engine::Camera* camera = nullptr;
    engine::SkeletonAnimation* doorSkeleton = nullptr;
    engine::SkeletonAnimation* worm = nullptr;
    engine::SkeletonAnimation* window = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    VerticeMovementMap* secondMap = nullptr;
    Edge* arrival = nullptr;
};

TEST(DoorLock, CutsceneLockIsTheSequencePlusTheTwoConstantsInSinglePrecision)
{
    // 0 + 2 + 63.6 - 21.066334 gives about 44.533666, compared with a float tolerance.
    EXPECT_FLOAT_EQ(Door::CutsceneEnd(0.0f, 2.0f), 44.533665f);
    // The sum is built one float operation at a time because the comparison below is exact. Adding
    // the constants in another order could round differently in the last bit.
    float expected = 10.0f + 2.0f;
    expected += 63.6f;
    expected -= 21.066334f;
    EXPECT_EQ(Door::CutsceneEnd(10.0f, 2.0f), expected);
}

TEST_F(DoorTest, ClosedDoorBlocksSavesTicksAndPeeksWithinTheRange)
{
    // Cleared first, so that finding it set afterwards proves the door did it.
    input->BlockSaves = false;
    MakeDoor();
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_EQ(Playing(doorSkeleton), "door closed");
    // The centipede is held on a frozen frame until it arrives; the arrival test sees the scale go
    // to 1.
    EXPECT_EQ(worm->GetAnimationState()->GetCurrent(0)->TimeScale(), 0.0f);
    EXPECT_TRUE(Requested(sounds, "clock loop"));
    std::vector<float> peeks;
    size_t seen = 0;
    // Four peeks at no more than 2.5 seconds each take about 10 seconds, so the 20 second limit is
    // reached only if the peeks stall.
    StepFor(
        [&] {
            // The count is compared with the number already noted, so each peek gets the time of
            // the frame in which it was first noticed.
            if (Count("appear_window") > static_cast<int>(seen))
            {
                ++seen;
                peeks.push_back(engine::Time::time());
            }
            return peeks.size() >= 4;
        },
        20.0);
    ASSERT_EQ(peeks.size(), 4u);
    // Starts at 1 because the first peek has no earlier one to measure from.
    for (size_t i = 1; i < peeks.size(); ++i)
    {
        EXPECT_GE(peeks[i] - peeks[i - 1], 1.5f - 1e-3f);
        // A peek is noticed only on a frame boundary, so the upper limit allows one extra frame of
        // 1/30 second.
        EXPECT_LE(peeks[i] - peeks[i - 1], 2.5f + 1.0f / 30.0f);
    }
}

// One row of the tap table: the player's form, the two saved flags, and whether the tap should
// leave the door active.
struct TapCase
{
    bool cube;
    bool arrived;
    bool opened;
    bool active;
};

// The girl is accepted whenever the centipede has arrived, opened or not. The cube head is
// accepted only when it has arrived and the door is still unopened, so arrived and opened gives
// true for the girl and false for the cube.
TEST_F(DoorTest, TapChoosesBetweenWalkAndRefusalByFormArrivalAndOpening)
{
    const TapCase cases[] = {
        {false, false, false, false}, {false, true, false, true}, {false, false, true, false}, {false, true, true, true},
        {true, false, false, false},  {true, true, false, true},  {true, false, true, false},  {true, true, true, false},
    };
    Door* door = MakeDoor();
    for (const TapCase& c : cases)
    {
        player->SetCurrentPlayerState(c.cube ? PlayerState::CubeHead : PlayerState::Girl);
        SetField(door, "_arrived", c.arrived);
        SetField(door, "_opened", c.opened);
        door->OnMouseClick();
        EXPECT_EQ(door->Active, c.active) << c.cube << c.arrived << c.opened;
        // An accepted tap sets the player walking. Dropping the targets and returning to idle
        // keeps that walk from leaking into the next row.
        player->ClearTargets();
        player->Fsm->PerformTransition(Transition::PlayerIdle);
    }
}

TEST_F(DoorTest, CentipedeArrivesKnocksAndEitherFormOpens)
{
    Door* door = MakeDoor();
    door->Open();
    EXPECT_TRUE(GetField<bool>(door, "_arrived"));
    // The arrived flag is set at once but the clip follows later: still closed at 0.25 seconds,
    // arriving by 0.35.
    StepSeconds(0.25);
    EXPECT_EQ(Playing(doorSkeleton), "door closed");
    StepSeconds(0.1);
    EXPECT_EQ(Playing(doorSkeleton), "centipede_arrival");
    EXPECT_EQ(worm->GetAnimationState()->GetCurrent(0)->TimeScale(), 1.0f);
    // Uses up the one second arrival clip, after which the knocking runs on track 1.
    StepSeconds(1.0);
    EXPECT_EQ(Playing(doorSkeleton, 1), "door_knocking");
    EXPECT_EQ(Playing(worm), "Location_1_0 - knock-knock");
    // The peeks have stopped.
    int peeks = Count("appear_window");
    // Three seconds is longer than the widest gap of 2.5, so a peek loop still running would have
    // to add a request.
    StepSeconds(3.0);
    EXPECT_EQ(Count("appear_window"), peeks);

    BecomeCube();
    door->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return input->GlobalBlocked; }, 5.0));
    EXPECT_EQ(door->CurrentState, StateID::ObjectInteracted2);
    EXPECT_TRUE(Requested(sounds, "open"));
    EXPECT_FALSE(door->Usable);
    StepSeconds(0.55);
    EXPECT_EQ(Playing(doorSkeleton, 1), "door opened");
    // With the 0.55 seconds before it, this covers the one second opening clip; only at its end
    // are input and the door released.
    StepSeconds(1.0);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_TRUE(GetField<bool>(door, "_opened"));
    EXPECT_TRUE(door->Usable);
    EXPECT_EQ(Playing(doorSkeleton, 1), "door opened transfer iddle");
    EXPECT_EQ(Playing(worm), "Location_1_0 - idle");
}

TEST_F(DoorTest, GirlGoesUpAndOnlyTheDoorsOwnFadeMovesHerToTheSecondScreen)
{
    Door* door = MakeDoor(true, true);
    // A restored door is closed again; the girl's use replays the arrival.
    EXPECT_EQ(door->CurrentState, StateID::ObjectInitial);
    door->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return door->CurrentState == StateID::ObjectInteracted1; }, 5.0));
    // Longer than the one second arrival clip, so the next tap meets a door that can be opened.
    StepSeconds(1.5);
    door->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return door->CurrentState == StateID::ObjectInteracted2; }, 5.0));
    StepSeconds(2.0);
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0));

    // Someone else's fade to black does not move the player.
    fader->FadeIn(false, 20.0f);
    StepSeconds(1.0);
    EXPECT_FALSE(GetField<bool>(door, "_used"));

    // A mirrored player shows whether the move keeps the facing: x goes from -1 to -0.48 while y
    // goes from 1 to 0.48.
    player->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    door->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return door->CurrentState == StateID::ObjectInteracted3; }, 5.0));
    // Taken in the frame where the state changes, since both the cutscene end and the minimum two
    // second wait are measured from it.
    float goingUp = engine::Time::time();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_FLOAT_EQ(player->TimeForCutsceneToComplete, Door::CutsceneEnd(goingUp, 0.0f));
    EXPECT_TRUE(Requested(sounds, "goto"));
    EXPECT_EQ(Playing(worm), "Location_1_0 - goingup");
    ASSERT_TRUE(StepFor([&] { return GetField<bool>(door, "_used"); }, 4.0));
    EXPECT_GE(engine::Time::time() - goingUp, 2.0f);
    EXPECT_TRUE(Logs().Contains(" WARNING! "));
    // Without a slot-picture manager the move still happens.
    EXPECT_TRUE(Logs().ContainsSubstring("no slot thumbnail manager"));
    // The player is handed to the second map with the values given in MakeDoor: edge 3 from the
    // arrival edge and position 0.25 along it.
    EXPECT_EQ(input->CurrentMap.Get(), secondMap);
    EXPECT_EQ(secondMap->CurrentPlayerEdge, 3);
    EXPECT_FLOAT_EQ(secondMap->PlayerCurrentT, 0.25f);
    EXPECT_EQ(secondMap->CurrentPlayerVertice, 1);
    engine::Vector3 s = player->GetTransform()->localScale();
    EXPECT_FLOAT_EQ(s.x, -0.48f);
    EXPECT_FLOAT_EQ(s.y, 0.48f);
    EXPECT_EQ(player->GetTransform()->parent(), second->GetTransform());
    // The player's stored scale has to follow the transform, sign included.
    EXPECT_FLOAT_EQ(player->ScaleStandart.x, -0.48f);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    engine::Vector3 c = camera->GetTransform()->position();
    EXPECT_FLOAT_EQ(c.x, 100.0f);
    EXPECT_FLOAT_EQ(c.z, -10.0f);
}

} // namespace
