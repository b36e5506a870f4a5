/*
 * Checks how leaves are dragged, released and counted by the machine that owns them. The fixture
 * supplies an active machine, AddLeaf attaches a leaf to it and PointAt turns the scripted pointer
 * around the leaf's pivot, one frame at a time. A leaf that opens reports its index to the
 * machine, which marks the slot in LeavesOpened and, once all slots are set, switches the journal
 * objects and wakes the other two machines. Mouse handlers are called directly, so their order in
 * a test is the order of the gesture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/input/InputController.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/render/Font.h"
#include "engine/widgets/Text.h"
#include "locations/location1/DrawRedLine.h"
#include "locations/location1/Leaf.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/Monument.h"
#include "locations/location1/Muchocopter.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;
using location1::Leaf;
using location1::LeavesMachine;

namespace
{

class LeavesMachineTest : public MachinesFixture
{
protected:
    void SetUp() override
    {
        MachinesFixture::SetUp();
        machine = GameObject::Create("LeavesMachine")->AddComponent<LeavesMachine>();
        machine->SoundHelper = Sounds("MachineSounds");
        // Must be set before a leaf is added: under an inactive machine a leaf begins with its
        // closing show at 90 degrees instead of resting at zero.
        machine->Active = true;
    }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }

    // A leaf at the origin (no camera: pointer pixels are world units) opening 90 degrees.
    Leaf* AddLeaf(int index, size_t slots = 1)
    {
        // Each call replaces the table, so slots marked by an earlier leaf are lost. For a leaf to
        // be recorded its index must be below `slots`; a test with several leaves passes the same
        // size each time.
        machine->LeavesOpened = engine::Array<bool>::New(slots);
        auto* o = GameObject::Create("Leaf" + std::to_string(index));
        o->AddComponent<engine::BoxCollider2D>();
        Leaf* leaf = o->AddComponent<Leaf>();
        leaf->Index = index;
        leaf->LeavesMachine = machine;
        leaf->Active = true;
        leaf->RotationSpeed = 100.0f;
        // The flat speed curve and the straight lock curve add no easing of their own to the
        // motion.
        leaf->RotationSpeedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        leaf->LockCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        leaf->SoundHelper = Sounds("LeafSounds" + std::to_string(index));
        // One frame passes before the leaf is returned, so its start-up is done: tests read the
        // closing show's first angle and the log about a bad index right after the call.
        E().Step();
        return leaf;
    }
    // The pointer 100 px from the pivot at `degrees` counter-clockwise from up.
    void PointAt(float degrees)
    {
        float r = degrees * engine::Mathf::Deg2Rad;
        // The minus sign makes positive angles turn left: 0 gives (0, 100), straight up, and 90
        // gives (-100, 0). The frame that follows lets a running drag see the new place.
        In().MovePointer({-100.0f * std::sin(r), 100.0f * std::cos(r)});
        E().Step();
    }

    LeavesMachine* machine = nullptr;
};

// An angle at release and whether the leaf should then open; the flag also picks the expected
// resting angle, 90 or 0.
struct ReleaseCase
{
    float degrees;
    bool opens;
};

class LeafReleaseTest : public LeavesMachineTest, public ::testing::WithParamInterface<ReleaseCase>
{
};

TEST_P(LeafReleaseTest, SpringsOpenOnlyWhenReleasedStrictlyPastHalf)
{
    Leaf* leaf = AddLeaf(0);
    // Pressed, then the pointer moves straight out (no turn) from a leaf set to the angle.
    In().MovePointer({0.0f, 100.0f});
    E().Step();
    leaf->OnMouseDown();
    leaf->SetAngle(GetParam().degrees);
    // The direction from the pivot is unchanged, so the angle stays as set, yet this is no longer
    // a press and release in place, which would only wobble.
    In().MovePointer({0.0f, 200.0f});
    E().Step();
    leaf->OnMouseUp();
    Seconds(1.0f);
    EXPECT_EQ(leaf->Unlocked, GetParam().opens);
    EXPECT_NEAR(leaf->Angle(), GetParam().opens ? 90.0f : 0.0f, 0.01f);
    EXPECT_EQ(machine->LeavesOpened[0], GetParam().opens);
}

// Half of the 90 degree opening is 45, so the first two values sit just below and just above the
// limit.
INSTANTIATE_TEST_SUITE_P(Leaves, LeafReleaseTest,
                         ::testing::Values(ReleaseCase{44.99f, false}, ReleaseCase{45.01f, true}, ReleaseCase{20.0f, false}));

TEST_F(LeavesMachineTest, DraggingToTheFullAngleOpensAtOnceAndPlaysFix)
{
    Leaf* leaf = AddLeaf(0);
    PointAt(0.0f);
    leaf->OnMouseDown();
    PointAt(60.0f);
    // 95 overshoots the full angle, and the leaf stops at 90 and ends the drag itself, with no
    // mouse release. The table has one slot, so this one leaf also completes the machine.
    PointAt(95.0f);
    EXPECT_TRUE(leaf->Unlocked);
    EXPECT_FALSE(leaf->Dragging());
    EXPECT_NEAR(leaf->Angle(), 90.0f, 0.01f);
    EXPECT_EQ(Count(leaf->SoundHelper.Get(), "fix"), 1);
    EXPECT_TRUE(machine->AllLeavesOpened);
}

TEST_F(LeavesMachineTest, APressAndReleaseInPlaceOnlyWobbles)
{
    // Four slots are needed because index 3 must have an entry.
    for (int index : {0, 3})
    {
        Leaf* leaf = AddLeaf(index, 4);
        PointAt(0.0f);
        leaf->OnMouseDown();
        leaf->OnMouseUp();
        EXPECT_TRUE(leaf->Wobbling());
        EXPECT_EQ(Count(leaf->SoundHelper.Get(), "click"), 1);
        Seconds(0.3f);
        EXPECT_FALSE(leaf->Wobbling());
        EXPECT_FALSE(leaf->Unlocked);
        // Leaf 3 wobbles about its own base.
        float rest = index == 3 ? 358.4f : 0.0f;
        EXPECT_NEAR(leaf->Angle(), rest, 0.01f) << index;
    }
}

TEST_F(LeavesMachineTest, TheWrongSideSnapsBackExceptForLeafTwoWhichAdoptsIt)
{
    Leaf* plain = AddLeaf(0, 3);
    PointAt(0.0f);
    plain->OnMouseDown();
    PointAt(-20.0f);
    EXPECT_NEAR(plain->Angle(), 0.0f, 0.01f);
    // The first leaf is released before the second is pressed, so a single drag is running at a
    // time.
    plain->OnMouseUp();

    Leaf* two = AddLeaf(2, 3);
    PointAt(0.0f);
    two->OnMouseDown();
    PointAt(-20.0f);
    // The negative sign turns the opening direction round, so the full angle becomes -90, which
    // reads as 270.
    EXPECT_EQ(two->RorationSign, -1.0f);
    PointAt(-95.0f);
    EXPECT_TRUE(two->Unlocked);
    EXPECT_NEAR(two->Angle(), 270.0f, 0.01f);
}

TEST_F(LeavesMachineTest, AFastDragPlaysAtMostOneMoveSoundAFrame)
{
    Leaf* leaf = AddLeaf(0);
    PointAt(0.0f);
    leaf->OnMouseDown();
    // A jump of 30 degrees within one frame still asks for the sound once.
    PointAt(30.0f);
    EXPECT_EQ(Count(leaf->SoundHelper.Get(), "move"), 1);
}

TEST_F(LeavesMachineTest, ADragFreezesWhileInputIsBlocked)
{
    Leaf* leaf = AddLeaf(0);
    PointAt(0.0f);
    leaf->OnMouseDown();
    input->Blocked = true;
    PointAt(30.0f);
    EXPECT_NEAR(leaf->Angle(), 0.0f, 0.01f);
    input->Blocked = false;
    // The pointer does not move in this frame. The 30 degrees it covered during the block are
    // applied now, because the drag still measures from the frame before the block.
    E().Step();
    EXPECT_NEAR(leaf->Angle(), 30.0f, 0.01f) << "the drag resumes from its last drag frame";
}

TEST_F(LeavesMachineTest, ALockedLeafOfAnInactiveMachineRefusesAndReplaysItsClosingShow)
{
    machine->Active = false;
    Leaf* leaf = AddLeaf(0);
    EXPECT_NEAR(leaf->Angle(), 90.0f, 0.01f) << "the closing show starts open";
    // AddLeaf sets the leaf active, so it is locked here, after its closing show has begun.
    leaf->Active = false;
    leaf->OnMouseDown();
    EXPECT_EQ(FalseGestures(), 1);
    Seconds(4.5f);
    // The smaller of the two values is the distance from zero on either side: 359 counts as 1
    // degree, not as 359.
    EXPECT_LT(std::min(leaf->Angle(), 360.0f - leaf->Angle()), 2.0f) << "closed, wobbling about rest";
    EXPECT_FALSE(leaf->Unlocked);
}

TEST_F(LeavesMachineTest, TheMonumentsColliderIsOffFromThePressUntilThePointerLeaves)
{
    auto* mo = GameObject::Create("Monument");
    auto* collider = mo->AddComponent<engine::BoxCollider2D>();
    auto* monument = mo->AddComponent<location1::Monument>();
    Leaf* leaf = AddLeaf(0);
    leaf->Monument = monument;
    PointAt(0.0f);
    leaf->OnMouseDown();
    // Letting go does not bring the collider back; that waits for the exit call below.
    leaf->OnMouseUp();
    EXPECT_FALSE(collider->IsEnabled());
    leaf->OnMouseExit();
    EXPECT_TRUE(collider->IsEnabled());
}

TEST_F(LeavesMachineTest, CompletionRunsOnceAndWakesTheOtherMachines)
{
    auto* ui1 = GameObject::Create("GoTo");
    // A journal entry whose text wraps, so its strike line is drawn (here: reported missing).
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* entry = GameObject::Create("Entry");
    entry->GetTransform()->SetParent(canvas->GetTransform(), false);
    auto* text = entry->AddComponent<engine::Text>();
    // A width of 50 cannot hold this sentence at size 36, which forces the wrapping.
    text->rectTransform()->sizeDelta = {50, 20};
    text->SetFont(engine::Font::Find("DejaVuSans"));
    text->SetFontSize(36);
    text->SetEnableWordWrapping(true);
    text->SetText("Open every leaf of the machine");
    entry->AddComponent<location1::DrawRedLine>();
    auto* ui2 = GameObject::Create("GoToEntry");
    ui2->GetTransform()->SetParent(entry->GetTransform());
    auto* old = GameObject::Create("Old");
    ui1->SetActive(false);
    ui2->SetActive(false);
    machine->UIGoToActivate = ui1;
    machine->UIGoToActivate2 = ui2;
    machine->UIGoToDeactivate = old;
    auto* copter = GameObject::Create("Copter")->AddComponent<location1::Muchocopter>();
    auto* monument = GameObject::Create("Monument")->AddComponent<location1::Monument>();
    machine->Muchocopter = copter;
    machine->Monument = monument;
    machine->LeavesOpened = engine::Array<bool>::New(2);
    // Lets the new objects start before the checkpoints are counted, so theirs are not mistaken
    // for those of an opening.
    Frames(3);

    int before = checkpoints;
    // The second of two slots is opened first: the machine is not complete, but the opening alone
    // leads to one checkpoint.
    machine->OnLeafOpened(1);
    EXPECT_FALSE(machine->AllLeavesOpened);
    Frames(2);
    EXPECT_EQ(checkpoints, before + 1);
    machine->OnLeafOpened(0);
    // No frame is stepped between the last opening and the checks up to the monument's state, so
    // all of this happens inside that one call.
    EXPECT_TRUE(machine->AllLeavesOpened);
    EXPECT_EQ(Count(machine->SoundHelper.Get(), "opened"), 1);
    EXPECT_TRUE(ui1->ActiveSelf());
    EXPECT_TRUE(ui2->ActiveSelf());
    EXPECT_FALSE(old->ActiveSelf());
    EXPECT_TRUE(Logs().ContainsSubstring("without its strike line"));
    EXPECT_EQ(copter->CurrentState, StateID::ObjectInteracted1);
    EXPECT_EQ(monument->CurrentState, StateID::ObjectInteracted1);
    // Gives the checkpoints caused by completion time to arrive, so that the count taken next is
    // final.
    Frames(5);
    int taken = checkpoints;

    machine->OnLeafOpened(0);
    Frames(5);
    EXPECT_EQ(checkpoints, taken) << "an opening after completion starts no save check";
}

TEST_F(LeavesMachineTest, ALeafWhoseIndexHasNoEntryIsReportedAndNeverReports)
{
    Leaf* leaf = AddLeaf(5);
    EXPECT_TRUE(Logs().ContainsSubstring("index 5"));
    PointAt(0.0f);
    leaf->OnMouseDown();
    // The leaf itself opens as usual, but slot 0, the only one, must stay untouched by index 5.
    PointAt(95.0f);
    EXPECT_TRUE(leaf->Unlocked);
    EXPECT_FALSE(machine->LeavesOpened[0]);
}

TEST_F(LeavesMachineTest, ActivateFreesTheLeavesAndTheLoopsStartAtTheNextEnable)
{
    machine->Active = false;
    Leaf* leaf = AddLeaf(0);
    leaf->Active = false;
    machine->Leaves = engine::Array<engine::Handle<Leaf>>::Of({leaf});
    auto* hose = Skeleton("Hose3", {{"hose_active", 1.0f}});
    machine->Hose3 = hose;
    machine->Activate();
    EXPECT_TRUE(leaf->Active);
    EXPECT_TRUE(machine->Active);
    EXPECT_EQ(Current(hose), "");
    // Activate leaves the hose without an animation; switching the object off and on supplies the
    // enable that starts the loop.
    machine->GetGameObject()->SetActive(false);
    machine->GetGameObject()->SetActive(true);
    EXPECT_EQ(Current(hose), "hose_active");
}

} // namespace
