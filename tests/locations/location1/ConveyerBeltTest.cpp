/*
 * Tests the conveyer belt, which takes carried items, waits for its lever and in the end drops a
 * stone. MakeBelt builds the machine with its stone, vertex and place marker, from defaults or
 * saved values, and PutOn lets the cube head bring an item. From there game time drives a chain of
 * animations: the item's ride on track 1, then the machine's change of position on track 0. The
 * tests follow that chain together with the input locks, the checkpoints and a counter on the
 * static completion event. Two further tests cover the lever and the memory of loose items taken.
 */
#include "locations/location1/ConveyerBelt.h"
#include "locations/location1/Lever.h"
#include "locations/location1/SaveHelper1_2.h"
#include "tests/locations/location1/BodiesScene.h"

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonUtilityBone.h"

using location1::ConveyerBelt;

namespace
{

class ConveyerBeltTest : public BodiesScene
{
protected:
    void SetUp() override
    {
        BodiesScene::SetUp();
        // The tests start as the cube head, the body whose hands Carry fills.
        BecomeCube();
        completed = ConveyerBelt::ConveyerCompleted.Add([this] { ++completions; });
    }
    void TearDown() override
    {
        // Taken off before the fixture goes away, because the static event would otherwise keep a
        // handler that points at it.
        ConveyerBelt::ConveyerCompleted.Remove(completed);
        BodiesScene::TearDown();
    }

    // What a save holds about the belt. An empty `inserted` means that no item is lying there
    // waiting.
    struct Saved
    {
        StateID state = StateID::ObjectInitial;
        int stage = 0;
        bool activated = false;
        bool hasObject = false;
        std::string inserted;
    };

    ConveyerBelt* MakeBelt() { return MakeBelt(Saved{}); }
    // Builds new parts on each call and moves the fixture's pointers to them, so Belt() and
    // `machine` speak of the latest belt. The map is shared between calls, which is why the vertex
    // is set anew.
    ConveyerBelt* MakeBelt(const Saved& saved)
    {
        machine = Skeleton("Machine",
                           {{"off_idle", 1.0f}, {"off", 0.5f}, {"on idle", 1.0f}, {"on idle_position_2", 1.0f},
                            {"sziraet_1", 1.0f}, {"sziraet_2", 1.0f}, {"konveer_empty_cycle", 1.0f},
                            {"konveer_pipe", 1.0f}, {"konveer_gear", 1.0f}},
                           {"stone"});
        part = engine::GameObject::Create("Part")->AddComponent<engine::SkeletonUtilityBone>();
        // Starts as Override so that a restore which changes the bone to Follow can be seen.
        part->Mode = engine::SkeletonBoneMode::Override;
        auto* holder = engine::GameObject::Create("StoneHolder");
        stone = engine::GameObject::Create("Stone");
        stone->GetTransform()->SetParent(holder->GetTransform(), false);
        // A world position, set after the parenting, so the later checks need not reckon with the
        // holder. The stone begins as a child in order to show that the drop releases it.
        stone->GetTransform()->SetPosition({1, 2, 3});
        follower = stone->AddComponent<engine::BoneFollower>();
        stoneItem = stone->AddComponent<InventoryOnFloorObject>();
        // The pick flag, the 0.7 and the vertex's Left below are deliberately unlike the values
        // after the drop: true, 0 and Right. A drop that changed nothing could not pass.
        stoneItem->CanPick = false;
        stoneItem->EdgeT = 0.7f;
        stone->SetActive(false);
        vertex = map->VerticeAt(2);
        vertex->StayType = StayType::Left;
        place = engine::GameObject::Create("PlaceShow");
        place->SetActive(false);
        sounds = Sounds("BeltSounds");
        ConveyerBelt* b = AddInteractable<ConveyerBelt>("ConveyerBelt", 1, 0.5f, false);
        // Kept inactive until the saved values are written, because the belt rebuilds itself from
        // them when it wakes.
        b->GetGameObject()->SetActive(false);
        b->Animator = machine;
        b->Part = part;
        b->Stone = stone;
        b->BoneFollower = follower;
        b->StoneOnFloor = stoneItem;
        b->SoundHelper = sounds;
        b->VerticeToSwitch = vertex;
        b->PlaceShow = place;
        b->CurrentState = saved.state;
        b->Stage = saved.stage;
        b->Inserted = saved.inserted;
        // These two fields are reached by their saved names, the way a restore writes them.
        // Renaming one makes SetField fail with the name in the message.
        SetField(b, "_activated", saved.activated);
        SetField(b, "_hasObject", saved.hasObject);
        b->GetGameObject()->SetActive(true);
        E().Step();
        return b;
    }

    // The cube head carries an item with that key.
    InventoryOnFloorObject* Carry(const std::string& key)
    {
        auto* item = engine::GameObject::Create(key)->AddComponent<InventoryOnFloorObject>();
        item->InventoryObject = std::make_shared<InventoryObject>();
        item->InventoryObject->Key = key;
        item->InventoryObject->HandObject = true;
        item->IdleAnimation = "GRAB_idle_box";
        item->WalkAnimation = "GRAB_walk_box";
        item->TurnAnimation = "GRAB_turn_box";
        item->ExtraDownAnimation = "GRAB_out_box_throw";
        // Put straight into the hands, with no pick-up played. The item is marked as a hand object
        // and has its own idle, walk, turn and put-down animations for the body to use.
        player->ObjectInHands = item;
        return item;
    }

    // The cube head walks the carried item over and puts it down; its hands empty at once.
    void PutOn(ConveyerBelt* belt, const std::string& key)
    {
        Carry(key);
        belt->OnMouseClick();
        // The change to the animating state marks the start of the put-down, and the time is noted
        // there, so the walk does not count towards the item's wait.
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerAnimating; }, 5.0));
        putDown = engine::Time::time();
        E().Step();
        // One step has passed, so the belt has already begun its put-down. Emptying the hands now
        // shows that it does not look at them again when the wait ends.
        player->ObjectInHands = nullptr;
    }

    // The ride and the empty cycle run on track 1, beside the machine's own animation on track 0.
    // Null while nothing lies on the belt and it stands still.
    engine::TrackEntry* Belt() const { return machine->GetAnimationState()->GetCurrent(1); }

    engine::SkeletonAnimation* machine = nullptr;
    engine::SkeletonUtilityBone* part = nullptr;
    engine::GameObject* stone = nullptr;
    engine::BoneFollower* follower = nullptr;
    InventoryOnFloorObject* stoneItem = nullptr;
    Vertice* vertex = nullptr;
    engine::GameObject* place = nullptr;
    SoundHelperObject* sounds = nullptr;
    float putDown = 0.0f;
    int completions = 0;
    engine::Event<>::Token completed = 0;
};

TEST_F(ConveyerBeltTest, ItemKeyChoosesTheWaitAndTheRideTakenOnceAtThePutDown)
{
    struct Case
    {
        const char* key;
        float wait;
        const char* ride;
    };
    // The pipe has its own wait and ride. The tube and the bolt share the shorter wait and the
    // gear's ride.
    const Case cases[] = {{"Pipe", 0.9f, "konveer_pipe"}, {"Tube", 0.533f, "konveer_gear"}, {"Bolt", 0.533f, "konveer_gear"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        ConveyerBelt* belt = MakeBelt();
        // The hands are empty well before the wait ends: the key read at the start still counts.
        PutOn(belt, c.key);
        // A new belt is stopped and has nothing on track 1, so the null test comes first. The wait
        // ends when a ride is set, whether or not that ride is moving.
        ASSERT_TRUE(StepFor([&] { return Belt() && Belt()->AnimationName() != "konveer_empty_cycle"; }, 2.0));
        EXPECT_NEAR(engine::Time::time() - putDown, c.wait, 0.03f);
        EXPECT_EQ(Belt()->AnimationName(), c.ride);
        EXPECT_EQ(belt->Inserted, c.key);
        belt->GetGameObject()->SetActive(false);
        player->Fsm->PerformTransition(Transition::PlayerIdle);
    }
}

TEST_F(ConveyerBeltTest, ItemOnTheStoppedBeltWaitsFrozenUntilTheLeverStartsIt)
{
    ConveyerBelt* belt = MakeBelt();
    EXPECT_EQ(Playing(machine), "off_idle");
    PutOn(belt, "Pipe");
    EXPECT_TRUE(input->GlobalBlocked);
    // Noted after the put-down has begun, so the growth checked below belongs to the item's
    // arrival on the belt.
    int saves = checkpoints;
    StepSeconds(1.0);
    // The ride is placed but stands at scale 0. Waiting for the lever must not hold the player, so
    // both locks are lifted meanwhile.
    EXPECT_EQ(Belt()->TimeScale(), 0.0f);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_GT(checkpoints, saves);
    EXPECT_FALSE(belt->Usable);

    // Called directly in place of the lever. The same track entry goes on from where it was
    // frozen, and the input is locked again for the ride.
    belt->Activate();
    EXPECT_EQ(Belt()->TimeScale(), 1.0f);
    EXPECT_TRUE(Requested(sounds, "stage1"));
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(belt->CurrentState, StateID::ObjectInteracted1);
    // The note of a waiting item is cleared as soon as its ride starts, so a later restore does
    // not put the same item on the belt again.
    EXPECT_TRUE(belt->Inserted.empty());
    // The ride and "sziraet_1" last 1 s each, so each wait gets 2 s. The lock has to hold through
    // both and lift once the second position is reached.
    ASSERT_TRUE(StepFor([&] { return Playing(machine) == "sziraet_1"; }, 2.0));
    EXPECT_TRUE(input->GlobalBlocked);
    ASSERT_TRUE(StepFor([&] { return Playing(machine) == "on idle_position_2"; }, 2.0));
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_TRUE(belt->Usable);
}

TEST_F(ConveyerBeltTest, RunningBeltTakesTwoItemsAndDropsTheStone)
{
    ConveyerBelt* belt = MakeBelt();
    belt->Activate();
    EXPECT_EQ(Playing(machine), "on idle");
    EXPECT_EQ(Belt()->AnimationName(), "konveer_empty_cycle");
    // Starting an empty belt changes its animations without locking input, as there is no ride to
    // wait for.
    EXPECT_FALSE(input->GlobalBlocked);

    PutOn(belt, "Pipe");
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerMiniCutscene; }, 2.0));
    // On a running belt the ride starts at once, and the player is held for 3.7 s, counted from
    // the step in which the cutscene state appears.
    EXPECT_NEAR(player->TimeForCutsceneToComplete - engine::Time::time(), 3.7f, 0.02f);
    EXPECT_EQ(Playing(cube), "01 - idle");
    ASSERT_TRUE(StepFor([&] { return Playing(machine) == "on idle_position_2"; }, 4.0));
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0));
    StepSeconds(1.0);
    // One item is not enough: the machine has moved to its second position and the event has not
    // been raised.
    EXPECT_EQ(completions, 0);

    PutOn(belt, "Tube");
    ASSERT_TRUE(StepFor([&] { return Requested(sounds, "stage2"); }, 2.0));
    // The completion is reported as the second ride begins, while the stone is still hidden. A
    // listener cannot count on the stone being there yet.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(stone->ActiveSelf());
    ASSERT_TRUE(StepFor([&] { return stone->ActiveSelf(); }, 4.0));
    EXPECT_EQ(stone->GetTransform()->parent(), nullptr);
    EXPECT_TRUE(stoneItem->CanPick);
    EXPECT_EQ(stoneItem->EdgeT, 0.0f);
    // The drop sets the depth to 4.35 and leaves x at the 1 given in MakeBelt, so the stone stays
    // where it fell.
    EXPECT_FLOAT_EQ(stone->GetTransform()->position().z, 4.35f);
    EXPECT_FLOAT_EQ(stone->GetTransform()->position().x, 1.0f);
    EXPECT_EQ(vertex->StayType, StayType::Right);
    EXPECT_EQ(Playing(machine), "on idle");
    // The follower is gone after a further step. Without it the stone no longer hangs on the
    // machine's bone and can be picked up where it lies.
    E().Step();
    EXPECT_EQ(stone->GetComponent<engine::BoneFollower>(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(ConveyerBeltTest, SwitchedOffAgainTheBeltKeepsItsStateButHoldsAFirstItem)
{
    ConveyerBelt* belt = MakeBelt();
    belt->Activate();
    belt->Deactivate();
    EXPECT_EQ(Playing(machine), "off");
    EXPECT_EQ(Belt(), nullptr);
    // The state records that the belt was once started, while `_activated` says whether it runs
    // now. Switching off changes the second alone.
    EXPECT_EQ(belt->CurrentState, StateID::ObjectInteracted1);
    EXPECT_FALSE(GetField<bool>(belt, "_activated"));
    PutOn(belt, "Pipe");
    StepSeconds(1.0);
    ASSERT_NE(Belt(), nullptr);
    // An item put on now is held by `_activated` and not by the state: its ride is frozen and its
    // key is kept for the next start, with no cutscene.
    EXPECT_EQ(Belt()->TimeScale(), 0.0f);
    EXPECT_EQ(belt->Inserted, "Pipe");
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerMiniCutscene);
}

TEST_F(ConveyerBeltTest, ThirdItemIsUsedUpAndTheLocksLift)
{
    // Restored after two items, with the belt running and the stone already dropped.
    ConveyerBelt* belt = MakeBelt(Saved{StateID::ObjectInteracted1, 2, true, false, ""});
    EXPECT_TRUE(belt->Usable);
    PutOn(belt, "Bolt");
    // Longer than the bolt's 0.533 s wait. The third item raises the stage to 3 and closes the
    // belt to further use, and the completion is not reported a second time.
    StepSeconds(0.6);
    EXPECT_EQ(belt->Stage, 3);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_FALSE(belt->Usable);
    EXPECT_EQ(completions, 0);
}

TEST_F(ConveyerBeltTest, RestoresRebuildTheBelt)
{
    // Saved with an item waiting before the first start. The key alone makes the belt set up the
    // pipe's ride again, frozen, and move on to stage 1, although the save says 0.
    ConveyerBelt* waiting = MakeBelt(Saved{StateID::ObjectInitial, 0, false, false, "Pipe"});
    EXPECT_EQ(waiting->Stage, 1);
    EXPECT_FALSE(waiting->Usable);
    EXPECT_EQ(waiting->CurrentState, StateID::ObjectInteracted1);
    ASSERT_NE(Belt(), nullptr);
    EXPECT_EQ(Belt()->AnimationName(), "konveer_pipe");
    EXPECT_EQ(Belt()->TimeScale(), 0.0f);
    waiting->GetGameObject()->SetActive(false);

    ConveyerBelt* one = MakeBelt(Saved{StateID::ObjectInteracted1, 1, true, false, ""});
    EXPECT_EQ(Playing(machine), "on idle_position_2");
    EXPECT_EQ(Belt()->AnimationName(), "konveer_empty_cycle");
    EXPECT_EQ(part->Mode, engine::SkeletonBoneMode::Follow);
    EXPECT_FLOAT_EQ(part->GetTransform()->localPosition().x, 4.2724f);
    // Angles are reported from 0 to 360, so a turn of -16.77 degrees reads as 343.23.
    EXPECT_NEAR(part->GetTransform()->localEulerAngles().z, 360.0f - 16.77f, 1e-3f);
    one->GetGameObject()->SetActive(false);

    MakeBelt(Saved{StateID::ObjectInteracted1, 2, true, false, ""});
    EXPECT_EQ(Playing(machine), "on idle");
    // After a restore at stage 2 the stone is set to a fixed resting place, as there is no fall to
    // take a position from. In the drop test above it kept its x of 1.
    engine::Vector3 p = stone->GetTransform()->position();
    EXPECT_FLOAT_EQ(p.x, 54.3361f);
    EXPECT_FLOAT_EQ(p.y, -2.994101f);
    EXPECT_FLOAT_EQ(p.z, 4.35f);
    // Switched off at once, so the bone cannot pull the stone away from the place just given to
    // it.
    EXPECT_FALSE(follower->IsEnabled());
    EXPECT_TRUE(stoneItem->CanPick);
    EXPECT_EQ(vertex->StayType, StayType::Right);
}

TEST_F(ConveyerBeltTest, TapsAndThePlaceMarkerFollowTheHands)
{
    ConveyerBelt* belt = MakeBelt();
    belt->OnMouseClick();
    E().Step();
    EXPECT_EQ(Broadcasts().back(), "thinking");
    EXPECT_FALSE(place->ActiveSelf());
    Carry("Pipe");
    // The marker follows what the hands hold and is updated during a step, so it shows one step
    // after the item is taken up.
    E().Step();
    EXPECT_TRUE(place->ActiveSelf());
}

TEST_F(ConveyerBeltTest, LeverSwitchesTheBeltAtItsCompletionAndComesBackPulled)
{
    ConveyerBelt* belt = MakeBelt();
    auto* leverSkeleton = Skeleton("LeverSkeleton", {{"action_1", 1.0f}, {"action_2", 1.0f}});
    auto* lever = AddInteractable<location1::Lever>("Lever", 0, 0.5f, true);
    auto* collider = lever->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    lever->Animator = leverSkeleton;
    lever->ConnectedBelt = belt;
    E().Step();
    lever->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return lever->On; }, 5.0));
    EXPECT_EQ(Playing(cube), "Level 1-1 - Utilizer_Lever");
    EXPECT_FALSE(collider->IsEnabled());
    // The lever's own 1 s animation has started by now and the belt has not changed yet. A further
    // second lets it end, and it is this end that switches the belt.
    StepSeconds(0.62);
    EXPECT_EQ(Playing(leverSkeleton), "action_1");
    EXPECT_EQ(belt->CurrentState, StateID::ObjectInitial);
    StepSeconds(1.0);
    EXPECT_EQ(belt->CurrentState, StateID::ObjectInteracted1);
    EXPECT_TRUE(GetField<bool>(belt, "_activated"));
    EXPECT_TRUE(lever->Active);

    auto* restored = AddInteractable<location1::Lever>("Lever2", 0, 0.5f, false);
    restored->GetGameObject()->SetActive(false);
    auto* restoredCollider = restored->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    restored->Animator = Skeleton("LeverSkeleton2", {{"action_1", 1.0f}});
    // A lever that is no longer usable is taken as pulled when it wakes. It gets no belt here,
    // since the restore touches just its collider and its pose.
    restored->Usable = false;
    restored->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_FALSE(restoredCollider->IsEnabled());
    // Far past the end of the 1 s animation, so the lever comes back in its pulled position
    // instead of playing the pull again.
    EXPECT_GE(restored->Animator->GetAnimationState()->GetCurrent(0)->TrackTime(), 5.0f);
}

TEST_F(ConveyerBeltTest, LooseItemsRememberBeingTaken)
{
    auto item = [](const char* name) { return engine::GameObject::Create(name)->AddComponent<InventoryOnFloorObject>(); };
    InventoryOnFloorObject* pipe = item("Pipe");
    InventoryOnFloorObject* tube = item("Tube");
    auto* o = engine::GameObject::Create("SaveHelper1_2");
    o->SetActive(false);
    auto* helper = o->AddComponent<location1::SaveHelper1_2>();
    helper->Pipe = pipe;
    helper->Tube = tube;
    // Set while the helper sleeps, as a restore would do, so that waking it hides the tube and
    // leaves the pipe alone.
    helper->TubeTaken = true;
    o->SetActive(true);
    E().Step();
    EXPECT_FALSE(tube->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(pipe->GetGameObject()->ActiveSelf());
    // Raises the item's callback by hand in place of destroying the pipe. The helper has
    // subscribed on waking and notes that item alone. No bolt was given to it, and its flag stays
    // false.
    pipe->OnDestroyCallback.Invoke();
    EXPECT_TRUE(helper->PipeTaken);
    EXPECT_FALSE(helper->BoltTaken);
}

} // namespace
