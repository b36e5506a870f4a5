/*
 * Runs the interactive props of the yard against a stepped engine: mower, flower, turtle, slime
 * and cactus. A test builds one prop through the fixture, fills in its fields, calls its handlers
 * directly in place of real input, and steps simulated time between checks. Results are read from
 * the playing animation, the recorded sounds and broadcasts, the player's inventory and the prop's
 * own flags. Many waits come in pairs that bracket a moment, one just before it and one just
 * after, so they depend on the clip lengths given to the fake skeletons.
 */
#include "locations/location2/Flower.h"
#include "locations/location2/Lilcactus.h"
#include "locations/location2/Mower.h"
#include "locations/location2/Slame.h"
#include "locations/location2/Turtle.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "core/movement/AnMovementMainObject.h"
#include "engine/physics/BoxCollider2D.h"

using location2::Flower;
using location2::Mower;

namespace location2_tests
{
namespace
{

// Walks the list and stops at the first equal reference, so an empty list gives false. The player
// must already have an inventory, since the pointer is followed without a test.
bool InInventory(const PlayerCharacter* p, const InventoryObjectRef& item)
{
    for (const InventoryObjectRef& i : p->PlayerInventory->InventoryObjects)
        if (i == item)
            return true;
    return false;
}

class YardPropsTest : public Location2Fixture
{
protected:
    // Builds a mower that has no gas yet. The collider is added because the drive-off test checks
    // that it gets switched off.
    Mower* MakeMower()
    {
        Mower* m = AddInteractable<Mower>("Mower", 0, 0.5f);
        m->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // The waits in the two mower tests are tuned to these lengths, so changing a clip here
        // means retiming them.
        m->Animator = Skeleton("MowerLook", {{"idle", 1.0f, true}, {"starter_1", 0.5f}, {"starter_2", 2.0f},
                                             {"starter_3", 2.0f}});
        // A dropped item has to carry this key: "Book" leaves DropActive false, "Gas" sets it.
        m->KeyToCheckFor = "Gas";
        m->ObjectToAdd = Item("Shank");
        m->SoundHelper = Sounds("MowerSounds");
        // The step comes after the fields are set, so that whatever runs in it finds the mower
        // fully wired.
        E().Step();
        return m;
    }
    Flower* MakeFlower()
    {
        Flower* f = AddInteractable<Flower>("Flower", 0, 0.5f);
        // The chain is kept in the fixture so that a test can put the player on a place by writing
        // CurrentlyOnPlace, without any climbing.
        chain = engine::GameObject::Create("Chain")->AddComponent<AnMovementMainObject>();
        f->AnMovementMainObject = chain;
        f->ObjectToAdd = Item("Flower");
        f->SoundHelper = Sounds("FlowerSounds");
        E().Step();
        return f;
    }

    // Null until MakeFlower runs; only the flower tests may use it.
    AnMovementMainObject* chain = nullptr;
};

TEST_F(YardPropsTest, AMowerWithoutGasCoughsAndASecondUseWaitsForTheStarter)
{
    BecomeGirl();
    Mower* m = MakeMower();
    m->OnUse();
    // Active is cleared by hand so that the next check can show the tap did not set it again.
    m->Active = false;
    m->OnMouseClick();
    EXPECT_FALSE(m->Active) << "a tap while it coughs is ignored";
    // Half a second is the whole length of starter_1, and the mower is still busy then; the extra
    // tenth below carries it past the end.
    StepSeconds(0.5);
    EXPECT_FALSE(m->Usable);
    StepSeconds(0.1);
    EXPECT_EQ(Playing(m->Animator.Get()), "starter_1");
    EXPECT_TRUE(m->Usable);
    EXPECT_FALSE(m->Gone());
}

TEST_F(YardPropsTest, TheGasIsTakenOnArrivalAndTheNextUseDrivesTheMowerOffWithTheShank)
{
    BecomeGirl();
    Mower* m = MakeMower();
    m->OnDropObject(Item("Book"));
    EXPECT_FALSE(m->DropActive);
    m->OnDropObject(Item("Gas"));
    EXPECT_TRUE(m->DropActive);
    EXPECT_FALSE(m->HasGas()) << "only the arrival takes the gas";
    // Taken after the drop but before the arrival, so a checkpoint made by the drop itself does
    // not count.
    const int before = checkpoints;
    m->OnDropReached(Item("Gas"));
    EXPECT_TRUE(m->HasGas());
    EXPECT_GT(checkpoints + PlayerCheckpoints(), before);

    m->OnUse();
    StepSeconds(0.6);
    EXPECT_EQ(Playing(m->Animator.Get()), "starter_2");
    EXPECT_FALSE(m->GetGameObject()->GetComponent<engine::Collider2D>()->IsEnabled());
    // Together with the 0.6 s above this makes 6.5 s since the use, with the mower still there; at
    // 6.6 s it must be gone and the shank handed over.
    StepSeconds(5.9);
    EXPECT_FALSE(m->Gone());
    StepSeconds(0.1);
    EXPECT_TRUE(m->Gone());
    EXPECT_TRUE(InInventory(player, m->ObjectToAdd));
}

TEST_F(YardPropsTest, TheShankCutsTheFlowerOnlyFromTheThirdPlace)
{
    Flower* f = MakeFlower();
    const InventoryObjectRef shank = Item("Shank");
    // The player stays in this transition for both drops, so the place number is the one thing
    // that differs between refusal and cut.
    player->SetTransitionForce(Transition::PlayerObjectMove);
    chain->CurrentlyOnPlace = 2;
    EXPECT_FALSE(f->OnDropObject(shank));
    EXPECT_FALSE(f->Taken());
    EXPECT_FALSE(f->DropActive);

    chain->CurrentlyOnPlace = 3;
    // Set by hand so that the cut can be seen to end the drag.
    input->Dragging = true;
    // The refused drop returned false as well, so the return value cannot tell the two apart;
    // Taken does.
    EXPECT_FALSE(f->OnDropObject(shank)) << "the cut is no drop walk";
    EXPECT_TRUE(f->Taken());
    EXPECT_FALSE(input->Dragging);
    // The flower reaches the inventory between 3.1 and 3.2 s after the cut, not at the moment of
    // cutting.
    StepSeconds(3.1);
    EXPECT_FALSE(InInventory(player, f->ObjectToAdd));
    StepSeconds(0.1);
    EXPECT_TRUE(InInventory(player, f->ObjectToAdd));
    EXPECT_FALSE(f->GetGameObject()->ActiveSelf());
}

TEST_F(YardPropsTest, TouchingTheFlowerUpThereBurnsOnceAndElsewhereRefuses)
{
    Flower* f = MakeFlower();
    const size_t before = Broadcasts().size();
    f->OnMouseClick();
    // An assertion that stops the test, because back() on an empty list would be undefined.
    ASSERT_EQ(Broadcasts().size(), before + 1);
    EXPECT_EQ(Broadcasts().back(), "false");
    player->SetTransitionForce(Transition::PlayerObjectMove);
    chain->CurrentlyOnPlace = 3;
    f->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "flower_burn");
    // Two taps were made but one sound is expected, so the refused tap must stay silent.
    EXPECT_EQ(Count(f->SoundHelper.Get(), "flower_touch"), 1);
}

TEST_F(YardPropsTest, TheTurtleAlternatesItsReactionsAndIdlesAndRefusesQuickTaps)
{
    auto* t = AddInteractable<location2::Turtle>("Turtle", 0, 0.5f);
    t->Animator = Skeleton("TurtleLook", {{"idle", 1.0f, true}, {"idle2", 1.0f, true}, {"hide", 0.4f}, {"show", 0.4f}});
    t->Animations = engine::Array<std::string>::Of({"hide", "show"});
    // One sound for two animations: index 0 has "hide_sound", index 1 has none, and the second
    // reaction must cope with the shorter array.
    t->Sounds = engine::Array<std::string>::Of({"hide_sound"});
    t->SoundHelper = Sounds("TurtleSounds");
    t->NeedsIdle = true;
    t->IdleAnimation = "idle";
    StepSeconds(0.5);
    // The index goes 0, 1, 0 over two accepted taps. The first plays "hide" and settles in
    // "idle2"; the second plays "show" and settles in "idle".
    t->OnMouseClick();
    EXPECT_TRUE(t->Collected());
    EXPECT_EQ(Playing(t->Animator.Get()), "hide");
    t->OnMouseClick();
    EXPECT_EQ(t->CurrentAnimation(), 1) << "a tap while a reaction plays does nothing";
    StepSeconds(0.5);
    EXPECT_EQ(Playing(t->Animator.Get()), "idle2");
    EXPECT_EQ(Count(t->SoundHelper.Get(), "hide_sound"), 1);
    t->OnMouseClick();
    EXPECT_EQ(Playing(t->Animator.Get()), "show");
    StepSeconds(0.5);
    EXPECT_EQ(Playing(t->Animator.Get()), "idle");
    EXPECT_EQ(Count(t->SoundHelper.Get(), "hide_sound"), 1) << "the second reaction has no sound";

    // The index is back at 0 here, so an accepted tap would move it to 1 and be noticed.
    input->Blocked = true;
    t->OnMouseClick();
    EXPECT_EQ(t->CurrentAnimation(), 0);
}

TEST_F(YardPropsTest, TheSlimeStretchesDownAndSidewaysOnlyAndSpringsBackInATenthOfASecond)
{
    auto* s = AddInteractable<location2::Slame>("Slame", 0, 0.5f);
    s->Animator = Skeleton("SlameLook", {{"01 - idle", 1.0f, true}, {"03 - stretches idle", 1.0f, true}});
    engine::GameObject* bone = engine::GameObject::Create("SlameBone");
    s->BoneTransform = bone->GetTransform();
    // A straight line from 0 to 1 keeps the offsets proportional to the pull, which makes the
    // expected values easy to work out.
    s->DragCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    s->MaxXOffsetBone = 0.5f;
    s->MaxYOffsetBone = -1.0f;
    s->MaxXOffsetCursor = 2.0f;
    s->MaxYOffsetCursor = 2.0f;
    s->MaxRotationOffset = 20.0f;
    E().Step();
    engine::PointerEventData e;
    input->CurrentCursorPosition = {0.0f, 0.0f};
    s->OnPointerDown(e);
    EXPECT_TRUE(input->Dragging);
    struct Pull
    {
        engine::Vector2 to;
        float x, y, tilt;
    };
    // A pull is divided by the cursor limit of 2, capped at 1, then scaled. Down 1 gives 0.5 of
    // -1.0, so y is -0.5. Left 1 and down 4 gives half of 0.5 and of 20 degrees to the left, so x
    // is -0.25 and the tilt -10, while y stops at -1.0. Pulling up gives nothing.
    for (const Pull& p : {Pull{{0.0f, 2.0f}, 0.0f, 0.0f, 0.0f}, Pull{{0.0f, -1.0f}, 0.0f, -0.5f, 0.0f},
                          Pull{{-1.0f, -4.0f}, -0.25f, -1.0f, -10.0f}})
    {
        s->Update();
        input->CurrentCursorPosition = p.to;
        s->Update();
        EXPECT_NEAR(bone->GetTransform()->position().x, p.x, 1e-4f);
        EXPECT_NEAR(bone->GetTransform()->position().y, p.y, 1e-4f);
        float tilt = s->GetTransform()->localEulerAngles().z;
        // Euler angles are read back between 0 and 360, so a tilt of -10 arrives as 350 and is
        // brought back by subtracting 360.
        EXPECT_NEAR(tilt > 180.0f ? tilt - 360.0f : tilt, p.tilt, 1e-3f);
    }
    s->OnPointerUp(e);
    EXPECT_FALSE(input->Dragging);
    StepSeconds(0.12);
    EXPECT_NEAR(bone->GetTransform()->localPosition().x, -0.2131f, 1e-4f);
    EXPECT_NEAR(bone->GetTransform()->localPosition().y, 0.9905f, 1e-4f);
    EXPECT_NEAR(s->GetTransform()->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(YardPropsTest, TheCactusWaitsForTheEndOfAnIdleCycleBeforeItsSecondIdle)
{
    engine::GameObject* o = engine::GameObject::Create("Lilcactus");
    // The object is switched off while the component is added, so the cactus does not wake before
    // its skeleton and delays are set.
    o->SetActive(false);
    auto* c = o->AddComponent<location2::Lilcactus>();
    c->Animator = Skeleton("CactusLook", {{"idle_1", 1.0f, true}, {"idle_2", 0.5f}});
    // Equal bounds take the chance out of the random delay: it is 0.3 s.
    c->RandomlyActivateMin = c->RandomlyActivateMax = 0.3f;
    o->SetActive(true);
    // At 0.5 s the delay has run out but the one-second idle has not, so the second idle is due
    // and must wait.
    StepSeconds(0.5);
    EXPECT_TRUE(c->SecondIdleDue());
    EXPECT_EQ(Playing(c->Animator.Get()), "idle_1");
    // Now at 1.05 s, just past the end of the first cycle. The 0.5 s clip then ends near 1.5 s,
    // before the next check at 1.55 s.
    StepSeconds(0.55);
    EXPECT_EQ(Playing(c->Animator.Get()), "idle_2");
    StepSeconds(0.5);
    EXPECT_EQ(Playing(c->Animator.Get()), "idle_1");
    EXPECT_FALSE(c->SecondIdleDue());
}

} // namespace
} // namespace location2_tests
