/*
 * Tests the control panel puzzle: a stone is dropped in, the doors open, and levers 1, 2 and 4
 * build the bridge, while lever 3 undoes what was pulled. MakePult puts the whole machine together
 * in code, optionally from a saved state, Insert carries it past the stone, and Pull works one
 * lever to its end. The order matters, since the levers count after the insertion. Results are
 * read from the panel's state, the tracks of the machine, door and lever skeletons, the recorded
 * sounds and broadcasts, and a counter on the static completion event.
 */
#include "locations/location1/ControlPult.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/MechanismDoor.h"
#include "locations/location1/PultButton.h"
#include "tests/locations/location1/BodiesScene.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using location1::ControlPult;
using location1::PultButton;

namespace
{

class ControlPultTest : public BodiesScene
{
protected:
    void SetUp() override
    {
        BodiesScene::SetUp();
        // The event is static and outlives the fixture, and the handler holds `this`. The token is
        // kept so that TearDown can take the handler off again, or a later test would call into a
        // dead object.
        completed = ControlPult::PultCompleted.Add([this] { ++completions; });
    }
    void TearDown() override
    {
        ControlPult::PultCompleted.Remove(completed);
        BodiesScene::TearDown();
    }

    // The part of a save that MakePult puts into the panel. The defaults stand for a game in which
    // nothing has been done.
    struct Saved
    {
        StateID state = StateID::ObjectInitial;
        bool globally = false;
    };

    static std::shared_ptr<PultButton::LeverActivationProbe> Probe(const char* animation)
    {
        auto p = std::make_shared<PultButton::LeverActivationProbe>();
        p->Animation = animation;
        p->LeverDelay = 0.2f;
        return p;
    }

    // A separate overload and not a default argument: the default member values of a nested struct
    // cannot be used in a default argument while the enclosing class is still being defined, but
    // they can inside a function body.
    ControlPult* MakePult() { return MakePult(Saved{}); }
    // Makes a fresh set of objects on each call and points the fixture's members at it. An earlier
    // panel stays in the scene, so tests that build several switch the old one off first.
    ControlPult* MakePult(const Saved& saved)
    {
        machine = Skeleton("Machine", {{"01 - idle", 1.0f},
                                       {"02 - doors_opening", 1.0f},
                                       {"03 - levers_aftermath", 1.0f},
                                       {"04 - bridge_build", 1.0f},
                                       {"05 - szlangi_appear", 1.0f},
                                       {"06 - bridge_close", 2.5f}});
        doorSkeleton = Skeleton("MechanismDoor", {{"02 - doors_opening", 3.0f}});
        doorCollider = doorSkeleton->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        door = doorSkeleton->GetGameObject()->AddComponent<location1::MechanismDoor>();
        door->Animator = doorSkeleton;
        leverSkeleton = Skeleton("Levers", {{"Lever_1", 0.5f}, {"Lever_2", 0.5f}, {"Lever_3", 0.5f}, {"Lever_4", 0.5f},
                                            {"CUBEHEAD_Lever_1", 0.5f}, {"CUBEHEAD_Lever_2", 0.5f},
                                            {"CUBEHEAD_Lever_3", 0.5f}, {"CUBEHEAD_Lever_4", 0.5f},
                                            {"Levers_Fail", 0.5f}});
        leaves = engine::GameObject::Create("LeavesMachine")->AddComponent<location1::LeavesMachine>();
        goTo = engine::GameObject::Create("GoTo");
        goTo->SetActive(false);
        socket = engine::GameObject::Create("Socket")->AddComponent<engine::SpriteRenderer>();
        sounds = Sounds("PultSounds");
        ControlPult* p = AddInteractable<ControlPult>("ControlPult", 1, 0.5f, false);
        // The panel sleeps until its references and the saved state are set. Its start-up chooses
        // what to rebuild from CurrentState, so waking it earlier would rebuild from the defaults.
        p->GetGameObject()->SetActive(false);
        p->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        for (int i = 0; i < 4; ++i)
        {
            PultButton* l = AddInteractable<PultButton>("PultButton" + std::to_string(i + 1), 1, 0.2f, false);
            l->GetGameObject()->AddComponent<engine::BoxCollider2D>();
            l->ConnectedPult = p;
            // Levers are numbered from 0 here, while Pull and the animation names count from 1:
            // index 2 is lever 3, the one marked as wrong just below.
            l->Num = i;
            l->Animator = leverSkeleton;
            l->LeverGirlActivation = Probe("Level 1-1 - lever");
            l->LeverCubeheadActivation = Probe("Level 1-1 - Utilizer_Lever");
            l->SoundHelper = sounds;
            // True for lever 3 alone, the lever that resets the others.
            l->WrongSound = i == 2;
            l->Usable = true;
            levers[i] = l;
        }
        p->DroppedObjectKey = "Stone";
        p->AnimatorMachine = machine;
        p->AnimatorDoor = doorSkeleton;
        p->SocketSpriteRenderer = socket;
        p->SocketSprite = engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
        p->PultButton1 = levers[0];
        p->PultButton2 = levers[1];
        p->PultButton3 = levers[2];
        p->PultButton4 = levers[3];
        p->GoTo = goTo;
        p->LeavesMachine = leaves;
        p->SoundHelper = sounds;
        p->CurrentState = saved.state;
        p->GloballyActivated = saved.globally;
        p->GetGameObject()->SetActive(true);
        E().Step();
        return p;
    }

    // The stone goes in and the doors open (the cube head's 0.5 s).
    void Insert(ControlPult* p)
    {
        BecomeCube();
        auto stone = std::make_shared<InventoryObject>();
        stone->Key = "Stone";
        // The drop is accepted first. Clearing the targets and going idle then cuts short the walk
        // it may have begun, and OnDropReached is called by hand as the arrival.
        ASSERT_TRUE(p->OnDropObject(stone));
        player->ClearTargets();
        player->Fsm->PerformTransition(Transition::PlayerIdle);
        p->OnDropReached(stone);
        // Slightly longer than the cube head's 0.5 s wait, so the doors are open and the levers
        // ready when Insert returns.
        StepSeconds(0.6);
        player->Fsm->PerformTransition(Transition::PlayerIdle);
    }

    // Lever n (1 to 4) is pulled and its animation runs to the end.
    void Pull(int n)
    {
        PultButton* l = levers[n - 1];
        l->OnUse();
        // Covers the probe's 0.2 s delay and the 0.5 s lever animation even one after the other,
        // 0.7 s together. The player is then put back to idle, as the body's own animation lasts 1
        // s.
        StepSeconds(0.8);
        player->Fsm->PerformTransition(Transition::PlayerIdle);
    }

    engine::SkeletonAnimation* machine = nullptr;
    engine::SkeletonAnimation* doorSkeleton = nullptr;
    engine::BoxCollider2D* doorCollider = nullptr;
    location1::MechanismDoor* door = nullptr;
    engine::SkeletonAnimation* leverSkeleton = nullptr;
    location1::LeavesMachine* leaves = nullptr;
    engine::GameObject* goTo = nullptr;
    engine::SpriteRenderer* socket = nullptr;
    SoundHelperObject* sounds = nullptr;
    PultButton* levers[4] = {};
    // Counts across every panel made in one test, because the event belongs to the class and not
    // to one panel.
    int completions = 0;
    engine::Event<>::Token completed = 0;
};

TEST_F(ControlPultTest, OnlyTheRightItemIsTakenAndTheDoorsOpenAfterTheGesture)
{
    struct Case
    {
        bool cube;
        float wait;
        const char* body;
        const char* sound;
    };
    // The body decides the gesture, its sound and the wait before the doors open: 0.5 s for the
    // cube head, 2 s for the girl.
    const Case cases[] = {{true, 0.5f, "Level 1-2 - Stone Input", "cube_input"},
                          {false, 2.0f, "Level 1-2 - rock input", "girl_input"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cube ? "cube" : "girl");
        ControlPult* p = MakePult();
        if (c.cube)
            BecomeCube();
        else
            BecomeGirl();
        auto other = std::make_shared<InventoryObject>();
        other->Key = "Pipe";
        EXPECT_FALSE(p->OnDropObject(other));
        EXPECT_FALSE(p->DropActive);
        player->Fsm->PerformTransition(Transition::PlayerIdle);
        auto stone = std::make_shared<InventoryObject>();
        stone->Key = "Stone";
        EXPECT_TRUE(p->OnDropObject(stone));
        player->ClearTargets();
        player->Fsm->PerformTransition(Transition::PlayerIdle);
        // Cleared first, so that the next check can tell that reaching the panel sets it. It has
        // to be lifted again once the doors open.
        input->BlockSaves = false;
        p->OnDropReached(stone);
        EXPECT_TRUE(input->BlockSaves);
        EXPECT_EQ(p->CurrentState, StateID::ObjectInteracted2);
        EXPECT_FALSE(p->Usable);
        // Both sides are cast to the common base, since a conditional expression cannot choose
        // between two sibling pointer types by itself.
        EXPECT_EQ(Playing(c.cube ? static_cast<PlayerShell*>(cube) : static_cast<PlayerShell*>(girl)), c.body);
        EXPECT_TRUE(Requested(sounds, c.sound));
        int saves = checkpoints;
        float start = engine::Time::time();
        ASSERT_TRUE(StepFor([&] { return p->WasActivated(); }, 3.0));
        // The state changes at the arrival, but activation follows the wait. The margin of 0.03 s
        // allows for game time moving in whole steps.
        EXPECT_NEAR(engine::Time::time() - start, c.wait, 0.03f);
        EXPECT_EQ(Playing(doorSkeleton), "02 - doors_opening");
        EXPECT_EQ(Playing(machine, 2), "02 - doors_opening");
        EXPECT_EQ(socket->sprite(), p->SocketSprite);
        EXPECT_TRUE(levers[3]->Usable);
        EXPECT_GT(checkpoints, saves);
        EXPECT_FALSE(input->BlockSaves);
        // The objects stay in the scene for the next round, so the used panel is switched off to
        // keep it from acting beside the new one.
        p->GetGameObject()->SetActive(false);
    }
}

TEST_F(ControlPultTest, LeverOrders)
{
    struct Case
    {
        std::vector<int> pulls;
        bool solved;
    };
    // Levers 1, 2 and 4 solve the puzzle in either order shown, and a lever 3 pulled first has
    // nothing to undo. In 1, 3, 2, 4 the third lever clears 1, which leaves just 2 and 4, so one
    // more pull of 1 is needed.
    const Case cases[] = {
        {{1, 4, 2}, true},
        {{3, 1, 2, 4}, true},
        {{1, 3, 2, 4}, false},
        {{1, 3, 2, 4, 1}, true},
    };
    for (const Case& c : cases)
    {
        std::string order;
        for (int n : c.pulls)
            order += std::to_string(n);
        SCOPED_TRACE(order);
        ControlPult* p = MakePult();
        Insert(p);
        for (int n : c.pulls)
            Pull(n);
        EXPECT_EQ(p->GloballyActivated, c.solved);
        // The saved state and the flag must agree: one without the other would restore a
        // half-solved panel.
        EXPECT_EQ(p->CurrentState == StateID::ObjectInteracted3, c.solved);
        p->GetGameObject()->SetActive(false);
    }
    // Three of the four orders solve, and each solve is reported once.
    EXPECT_EQ(completions, 3);
}

TEST_F(ControlPultTest, LeverThreeResetsOnlyThePulledLevers)
{
    ControlPult* p = MakePult();
    Insert(p);
    Pull(1);
    EXPECT_TRUE(levers[0]->WasActivated);
    EXPECT_FALSE(levers[0]->Usable);
    // Remembers how many broadcasts came before, so that the search below covers those made by
    // lever 3 and not an older one.
    size_t before = Broadcasts().size();
    Pull(3);
    EXPECT_FALSE(levers[0]->WasActivated);
    EXPECT_TRUE(levers[0]->Usable);
    // Lever 2 had not been pulled and stays usable, and lever 3 can itself be pulled again.
    EXPECT_TRUE(levers[1]->Usable);
    EXPECT_TRUE(levers[2]->Usable);
    EXPECT_TRUE(Requested(sounds, "fail"));
    auto broadcasts = Broadcasts();
    EXPECT_NE(std::find(broadcasts.begin() + static_cast<long>(before), broadcasts.end(), "fail"), broadcasts.end());
    // The panel's own record of lever 1 is cleared along with the lever. Were it kept, 2 and 4
    // alone would solve the puzzle.
    EXPECT_FALSE(GetField<bool>(p, "_activeB1"));
}

TEST_F(ControlPultTest, SolvingHoldsThePlayerBuildsTheBridgeAndClosesTheDoor)
{
    ControlPult* p = MakePult();
    Insert(p);
    Pull(1);
    Pull(2);
    // The last lever is used directly, because Pull would run on past the solve and force the
    // player back to idle, hiding both the exact moment and the cutscene state.
    levers[3]->OnUse();
    ASSERT_TRUE(StepFor([&] { return p->GloballyActivated; }, 2.0));
    float solved = engine::Time::time();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(leaves->Active);
    EXPECT_EQ(Playing(machine, 4), "05 - szlangi_appear");
    EXPECT_TRUE(Requested(sounds, "active"));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    // The player is held for 4.5 s from the solve, which spans the bridge sound at 3 s and the
    // exit that appears after it.
    EXPECT_NEAR(player->TimeForCutsceneToComplete - solved, 4.5f, 0.02f);
    for (PultButton* l : levers)
    {
        EXPECT_FALSE(l->Usable);
        EXPECT_FALSE(l->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    }
    // The door closes by playing its opening animation backwards, and its collider goes off at the
    // same time.
    EXPECT_EQ(doorSkeleton->TimeScale, -1.0f);
    EXPECT_FALSE(doorCollider->IsEnabled());
    // "05 - szlangi_appear" lasts 1 s in this skeleton, so after 1.1 s the next animation has
    // taken over on the same track 4.
    StepSeconds(1.1);
    EXPECT_EQ(Playing(machine, 4), "03 - levers_aftermath");
    EXPECT_TRUE(Requested(sounds, "idle_fast loop"));
    ASSERT_TRUE(StepFor([&] { return Requested(sounds, "bridge"); }, 3.0));
    EXPECT_NEAR(engine::Time::time() - solved, 3.0f, 0.05f);
    EXPECT_FALSE(goTo->ActiveSelf());
    // The exit is still hidden at 3 s and must show within another 1.5 s, about when the player's
    // 4.5 s hold runs out.
    ASSERT_TRUE(StepFor([&] { return goTo->ActiveSelf(); }, 1.5));
    // A late report changes nothing.
    p->OnButton(2);
    EXPECT_EQ(p->CurrentState, StateID::ObjectInteracted3);
    EXPECT_EQ(completions, 1);
}

TEST_F(ControlPultTest, RebuildsFromTheSavedState)
{
    MakePult(Saved{StateID::ObjectInteracted1});
    ASSERT_EQ(Playing(machine, 5), "06 - bridge_close");
    // The restored animation is 2.5 s long and is entered at 2 s, so the bridge shows almost
    // closed without the whole movement running again.
    EXPECT_NEAR(machine->GetAnimationState()->GetCurrent(5)->TrackTime(), 2.0f, 0.02f);
    machine->GetGameObject()->SetActive(false);

    ControlPult* inserted = MakePult(Saved{StateID::ObjectInteracted2});
    EXPECT_TRUE(inserted->WasActivated());
    EXPECT_FALSE(inserted->Usable);
    EXPECT_EQ(socket->sprite(), inserted->SocketSprite);
    EXPECT_EQ(Playing(doorSkeleton), "02 - doors_opening");
    EXPECT_TRUE(leaves->Active);
    // No pulled levers were put into this save, so the levers come back fresh and usable although
    // the stone is already in.
    for (PultButton* l : levers)
        EXPECT_TRUE(l->Usable && !l->WasActivated);
    inserted->GetGameObject()->SetActive(false);

    ControlPult* done = MakePult(Saved{StateID::ObjectInteracted3, true});
    EXPECT_TRUE(done->GloballyActivated);
    // A lever's animation plays on the track of its index. Lever 3 has no part in the solution, so
    // its track 2 stays empty.
    const std::pair<int, const char*> pulled[] = {{0, "Lever_1"}, {1, "Lever_2"}, {3, "Lever_4"}};
    for (const auto& [track, animation] : pulled)
        EXPECT_EQ(Playing(leverSkeleton, track), animation);
    EXPECT_EQ(Playing(leverSkeleton, 2), "");
    EXPECT_EQ(Playing(machine, 4), "03 - levers_aftermath");
    EXPECT_FALSE(doorCollider->IsEnabled());
    EXPECT_TRUE(goTo->ActiveSelf());
    EXPECT_TRUE(Requested(sounds, "idle_fast loop"));
    EXPECT_TRUE(Requested(sounds, "idle stop"));
    for (PultButton* l : levers)
        EXPECT_FALSE(l->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

TEST_F(ControlPultTest, BridgeTimerClosesTheBridgeOnlyBeforeTheStoneAndNeverAfterTheSolve)
{
    ControlPult* early = MakePult();
    StepSeconds(33.0);
    // Still in the first state after 33 s and changed 0.1 s later, which pins the timer down to
    // that short gap.
    EXPECT_EQ(early->CurrentState, StateID::ObjectInitial);
    StepSeconds(0.1);
    EXPECT_EQ(early->CurrentState, StateID::ObjectInteracted1);
    EXPECT_EQ(Playing(machine, 5), "06 - bridge_close");
    EXPECT_TRUE(Requested(sounds, "bridgeon"));
    early->GetGameObject()->SetActive(false);

    ControlPult* inserted = MakePult();
    Insert(inserted);
    // Insert has already used 0.6 s, so the timer surely runs out in this wait. It finds no
    // transition from the state after the insertion, and the log entry shows that it did fire.
    StepSeconds(33.1);
    EXPECT_EQ(inserted->CurrentState, StateID::ObjectInteracted2);
    // The two spaces are part of the logged text, and the search compares it exactly.
    EXPECT_TRUE(Logs().ContainsSubstring("does not have a target state  for transition"));
    inserted->GetGameObject()->SetActive(false);

    ControlPult* solved = MakePult();
    Insert(solved);
    Pull(1);
    Pull(2);
    Pull(4);
    ASSERT_TRUE(solved->GloballyActivated);
    StepSeconds(33.1);
    EXPECT_EQ(solved->CurrentState, StateID::ObjectInteracted3);
}

TEST_F(ControlPultTest, TapsBeforeTheStone)
{
    ControlPult* p = MakePult();
    // A lever before the insertion: not active, so the idle player refuses and does not walk.
    levers[0]->OnMouseClick();
    E().Step();
    EXPECT_EQ(FalseGestures(), 1);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    player->Fsm->PerformTransition(Transition::PlayerIdle);
    // The panel and its door only make the idle player think.
    p->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "thinking");
    player->Fsm->PerformTransition(Transition::PlayerIdle);
    size_t before = Broadcasts().size();
    StepSeconds(1.1);
    door->OnMouseClick();
    // No step lies between the two taps, and the second adds no broadcast: the count grows by one.
    door->OnMouseClick();
    EXPECT_EQ(Broadcasts().size(), before + 1);
    EXPECT_EQ(Broadcasts().back(), "thinking");
}

TEST(PultButtonNames, LeverAnimationsCountFromOne)
{
    // Made without a scene, since the name depends on nothing but Num and the body. Num 3 gives 3
    // + 1, hence "Lever_4", and the cube head's form adds a prefix. The lever skeleton in MakePult
    // uses these same names.
    PultButton lever;
    lever.Num = 3;
    EXPECT_EQ(lever.LeverAnimation(false), "Lever_4");
    EXPECT_EQ(lever.LeverAnimation(true), "CUBEHEAD_Lever_4");
}

} // namespace
