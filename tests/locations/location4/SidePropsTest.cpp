/*
 * Tests two props, a vase whose flower vanishes after a touch and a pipe that can be tapped again
 * and again. MakeVase builds a vase with its saved flag in place before activation, while the pipe
 * is put together inside its own test. Both share the fixture's sounds pointer, which refers to
 * the prop built last, so sound counts belong to that one.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "locations/location4/Pipe.h"
#include "locations/location4/Vase.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;

namespace
{

class SidePropsTest : public location4_tests::Location4Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {Key("crystal")};
    }
    location4::Vase* MakeVase(bool collected)
    {
        auto* vase = AddInteractable<location4::Vase>("Vase", 1, 0.5f);
        vase->GetGameObject()->SetActive(false);
        vase->Animator = Skeleton("VaseSkeleton", {{"rest", 1.0f}, {"idle", 1.0f}, {"disappear", 1.0f}});
        vase->Animator->GetTransform()->SetParent(vase->GetTransform());
        vase->soundHelper = sounds = Sounds("VaseSounds");
        SetSaved(vase, "_flowerCollected", collected);
        vase->GetGameObject()->SetActive(true);
        Frames(1);
        return vase;
    }

    SoundHelperObject* sounds = nullptr;
};

// The wait in seconds between the touch and the start of "disappear", which depends on whether the
// player is the cube.
struct VaseCase
{
    bool cube;
    double wait;
};

class VaseTable : public SidePropsTest, public testing::WithParamInterface<VaseCase>
{
};

TEST_P(VaseTable, TheTouchedFlowerVanishesAfterTheFormsWait)
{
    // The form has to change before the touch, since the touch picks the sound and the wait by it.
    if (GetParam().cube)
        BecomeCube();
    auto* vase = MakeVase(false);
    EXPECT_EQ(Current(vase->Animator.Get()), "idle");
    vase->OnUse();
    EXPECT_TRUE(vase->FlowerCollected());
    EXPECT_EQ(Count(sounds, GetParam().cube ? "touch_cube" : "touch_girl"), 1);
    // Brackets the wait by 0.05 s on either side: for 0.9 the flower must still be there at 0.85 s
    // and be vanishing at 0.95 s.
    Seconds(GetParam().wait - 0.05);
    EXPECT_NE(Current(vase->Animator.Get()), "disappear");
    Seconds(0.1);
    EXPECT_EQ(Current(vase->Animator.Get()), "disappear");
    EXPECT_EQ(Count(sounds, "disappear"), 1);
    Seconds(1.1);
    EXPECT_FALSE(vase->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Forms, VaseTable, testing::Values(VaseCase{false, 0.9}, VaseCase{true, 1.0}));

TEST_F(SidePropsTest, ACollectedVaseIsHiddenAndATapAfterTheTouchOnlyRefuses)
{
    auto* gone = MakeVase(true);
    EXPECT_FALSE(gone->GetGameObject()->ActiveSelf());
    auto* vase = MakeVase(false);
    vase->OnUse();
    // Once the touch gesture is over.
    Seconds(1.2);
    // Counted just before the tap, so that the check sees the one refusal caused by it.
    int refusals = FalseGestures();
    vase->OnMouseClick();
    Frames(2);
    EXPECT_FALSE(vase->Active);
    EXPECT_EQ(FalseGestures(), refusals + 1);
}

TEST_F(SidePropsTest, EveryPipeTapRestartsItsClickAndOnlyTheFirstCollects)
{
    auto* pipe = AddInteractable<location4::Pipe>("Pipe", 1, 0.5f);
    pipe->Animator = Skeleton("PipeSkeleton", {{"idle", 1.0f}, {"idle_focus", 1.0f}, {"click", 1.0f}});
    pipe->SoundHelper = sounds = Sounds("PipeSounds");
    pipe->CollectionPrefab = "Location4/Pipe";
    Frames(1);
    pipe->OnMouseClick();
    EXPECT_TRUE(pipe->Collected());
    EXPECT_FALSE(pipe->Usable);
    Seconds(0.5);
    pipe->OnMouseClick();
    // The first click had run for half a second, so a track time of 0 proves a restart and not a
    // clip that simply went on.
    EXPECT_FLOAT_EQ(pipe->Animator->GetAnimationState()->GetCurrent(0)->TrackTime(), 0.0f) << "restarted";
    EXPECT_EQ(Count(sounds, "click"), 2);
    Seconds(1.05);
    EXPECT_TRUE(pipe->Usable);
    EXPECT_NE(Current(pipe->Animator.Get()), "click");

    // About three quarters of the idles are plain.
    engine::Random::InitState(7);
    int plain = 0;
    for (int i = 0; i < 40; ++i)
    {
        Seconds(1.0);
        plain += Current(pipe->Animator.Get()) == "idle" ? 1 : 0;
    }
    EXPECT_GT(plain, 22);
    EXPECT_LT(plain, 38);
}

} // namespace
