/*
 * Checks how the intro's light routines change the alpha of tint materials that several groups
 * share, and how glows and light strings switch on and off. SetUp runs the quick set-up once; a
 * test then usually overwrites the tints with SetAll, starts a routine or calls a method, and
 * reads the alphas. In these materials alpha 0.4 is the dark tint and alpha 0 is lit. Some checks
 * follow a call with no frame between, because they test what happens inside that call.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/Lights.h"
#include "locations/location7/SoftLight.h"
#include "tests/locations/location7/FairFixture.h"

using InteractableObjects::Location7::CutsceneIntro;
using InteractableObjects::Location7::Lights;
using InteractableObjects::Location7::SoftLight;

namespace location7_tests
{
namespace
{

// The alpha of 0.4 is the dark end of the tints, and the expected values below are fractions of
// it.
const engine::Color kPurple{0.2f, 0.078431375f, 0.20392157f, 0.4f};
// One frame's step of a tint change (2 per second at 60 frames per second).
constexpr float kStep = 2.0f / 60.0f;

class LightStagingTest : public FairFixture
{
protected:
    void SetUp() override
    {
        FairFixture::SetUp();
        // A scene started from a later save: the quick set-up, whose fast routines this test resets.
        auto* o = engine::GameObject::Create("Intro");
        o->SetActive(false);
        intro = o->AddComponent<CutsceneIntro>();
        intro->Play = false;
        intro->FirstMatSkeleton = Materials(2, kPurple);
        intro->SecondMatSkeleton = Materials(8, kPurple);
        intro->ThirdMatSkeleton = Materials(1, kPurple);
        intro->FirstMatSprite = Materials(1, kPurple)[0];
        intro->SecondMatSprite = Materials(1, kPurple)[0];
        o->SetActive(true);
        // Lets the quick set-up finish before a test writes its own tints; otherwise it could
        // overwrite them.
        Frames(2);
    }
    // Gives each material of all five fields the same tint, so a later difference comes from the
    // routine under test.
    void SetAll(float alpha)
    {
        for (auto* group : {&intro->FirstMatSkeleton, &intro->SecondMatSkeleton, &intro->ThirdMatSkeleton})
            for (size_t i = 0; i < group->Length(); ++i)
                (*group)[i]->SetColor("_Color", kPurple.WithAlpha(alpha));
        intro->FirstMatSprite->SetColor("_Color", kPurple.WithAlpha(alpha));
        intro->SecondMatSprite->SetColor("_Color", kPurple.WithAlpha(alpha));
    }
    SoftLight* Glow(float delay)
    {
        auto* o = engine::GameObject::Create("Glow");
        auto* glow = o->AddComponent<SoftLight>();
        glow->_renderer = o->AddComponent<engine::SpriteRenderer>();
        // Off at first, so that the delay can be seen: the renderer must stay disabled until the
        // glow begins.
        glow->_renderer->SetEnabled(false);
        glow->_speed = 2.0f;
        glow->_delay = delay;
        return glow;
    }
    std::shared_ptr<engine::Material> Second(size_t i) { return intro->SecondMatSkeleton[i]; }

    CutsceneIntro* intro = nullptr;
};

TEST_F(LightStagingTest, TheQuickSetUpLightsGroupsOneToFourAndLeavesGroupFive)
{
    EXPECT_FLOAT_EQ(Alpha(intro->FirstMatSkeleton[1]), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(intro->FirstMatSprite), 0.0f);
    for (size_t i : {0u, 3u, 6u, 7u})
        EXPECT_FLOAT_EQ(Alpha(Second(i)), 0.0f) << "element " << i;
    EXPECT_FLOAT_EQ(Alpha(intro->SecondMatSprite), 0.0f) << "the fast fourth step also writes the shared pair";
    // The material began at 0.4, so this value means that the set-up did not touch it, while the
    // zeros above had to be written.
    EXPECT_FLOAT_EQ(Alpha(intro->ThirdMatSkeleton[0]), 0.4f) << "group 5 keeps what it had";
}

TEST_F(LightStagingTest, TheTentsLightTheSharedMaterialsAThirdAtATime)
{
    SetAll(0.4f);
    // What is left of 0.4 after one, two and three thirds are taken away: about 0.267, 0.133 and
    // 0.
    const float expected[] = {0.4f * 2 / 3, 0.4f / 3, 0.0f};
    for (int step = 0; step < 3; ++step)
    {
        if (step == 0)
            intro->StartRoutine(intro->secondStep(true, false));
        else if (step == 1)
            intro->StartRoutine(intro->thirdStep(true, false));
        else
            intro->StartRoutine(intro->fourthStep(true, false));
        // Two seconds let a step finish before the next starts, since each one goes on from the
        // alpha that the previous one left.
        Seconds(2.0);
        const float shared = Alpha(intro->SecondMatSprite);
        EXPECT_LE(shared, expected[step] + 1e-4f);
        // A step may run past its target by one frame's change of about 0.033, so the first result
        // may lie between about 0.233 and 0.267.
        EXPECT_GE(shared, expected[step] - kStep) << "at most one frame's step past";
        EXPECT_FLOAT_EQ(Alpha(Second(7)), shared);
    }
    EXPECT_LE(Alpha(Second(4)), 0.0f);
}

TEST_F(LightStagingTest, AGroupAlreadyAtItsEndWritesNothingButTheDarkSteps)
{
    SetAll(0.0f);
    // White serves as a marker: the group's skeleton materials are already at alpha 0, and any
    // tint written to the sprite would replace it.
    intro->FirstMatSprite->SetColor("_Color", engine::Color::White());
    intro->StartRoutine(intro->firstStep(true, false));
    Frames(2);
    EXPECT_EQ(intro->FirstMatSprite->GetColor("_Color"), engine::Color::White()) << "nothing was written";

    SetAll(0.4f);
    Second(7)->SetColor("_Color", engine::Color::White());
    intro->StartRoutine(intro->fourthStep(false, false));
    // No frame is stepped before this check, so the write has to happen within StartRoutine.
    EXPECT_EQ(Second(7)->GetColor("_Color"), kPurple) << "the dark fourth step ends by writing element 7";

    // 0.5 is neither the dark nor the lit value, so finding it on element 7 shows that it was
    // copied from the sprite.
    intro->SecondMatSprite->SetColor("_Color", kPurple.WithAlpha(0.5f));
    intro->StartRoutine(intro->sixStep());
    EXPECT_FLOAT_EQ(Alpha(Second(7)), 0.5f) << "sixStep only copies the sprite's colour";
}

TEST_F(LightStagingTest, ShowCannonLightOnLoadSwitchesTheGroupsInOneFrameAndFadesTheGlowsIn)
{
    SetAll(0.0f);
    // The third group starts dark and the second lit, the reverse of what the call must leave, so
    // both have to change.
    intro->ThirdMatSkeleton[0]->SetColor("_Color", kPurple);
    intro->LightCannon1 = Glow(0.5f);
    Frames(1);
    intro->ShowCannonLight(true);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(Alpha(Second(i)), 0.4f) << "element " << i;
    EXPECT_EQ(intro->SecondMatSprite->GetColor("_Color"), Second(4)->GetColor("_Color"));
    EXPECT_FLOAT_EQ(Alpha(intro->ThirdMatSkeleton[0]), 0.0f);
    engine::SpriteRenderer* glow = intro->LightCannon1->_renderer.Get();
    Seconds(0.4);
    EXPECT_FALSE(glow->IsEnabled()) << "the glow waits for its delay";
    // Now 1.1 s after the call, which leaves 0.6 s beyond the delay of 0.5 s for the fade to pass
    // 0.9.
    Seconds(0.7);
    EXPECT_GT(glow->color().a, 0.9f);
}

TEST_F(LightStagingTest, ShowCannonLightAfterTheIntroKeepsTheSharedSpriteLit)
{
    SetAll(0.0f);
    intro->ShowCannonLight(false);
    Seconds(1.0);
    EXPECT_GE(Alpha(Second(0)), 0.4f);
    // One third of 0.4 is about 0.133, so 0.13 is a lower bound with a little room for rounding.
    EXPECT_GE(Alpha(Second(7)), 0.13f) << "element 7 darkens by the shared thirds";
    EXPECT_FLOAT_EQ(Alpha(intro->SecondMatSprite), 0.0f) << "only the outro darkens the shared sprite";
    intro->TurnOffAll();
    // At 2 per second, a change from 0 to 0.4 takes 0.2 s, so half a second is enough.
    Seconds(0.5);
    EXPECT_GE(Alpha(intro->SecondMatSprite), 0.4f);
    EXPECT_GE(Alpha(intro->FirstMatSprite), 0.4f);
}

TEST_F(LightStagingTest, AGlowShownAtOnceStillFadesInFromNothing)
{
    SoftLight* glow = Glow(0.0f);
    Frames(1);
    glow->InitFast();
    EXPECT_FLOAT_EQ(glow->_renderer->color().a, 1.0f);
    // InitFast has just left the alpha at 1, so the low value two frames later shows that Init
    // starts again from zero and does not keep the old alpha.
    glow->Init();
    Frames(2);
    EXPECT_LT(glow->_renderer->color().a, 0.2f);
    glow->Off();
    Seconds(1.0);
    EXPECT_FALSE(glow->_renderer->IsEnabled());
}

TEST_F(LightStagingTest, ALitStringSwitchedOnAgainPlaysItsTurnOnAndEndsLit)
{
    auto* o = engine::GameObject::Create("String");
    auto* string = o->AddComponent<Lights>();
    string->Animator = Skeleton(o, {{"idle off", 1.0f, true}, {"turn on", 0.3f}, {"idle", 1.0f}, {"turn off", 0.3f}});
    Frames(1);
    EXPECT_EQ(Current(string->Animator.Get()), "idle off");
    string->LightsOn(true);
    // The second call comes while the string is already lit by the first, and must still play
    // "turn on". That lasts 0.3 s, so the 0.4 s wait below reaches the idle that follows.
    string->LightsOn(false);
    EXPECT_EQ(Current(string->Animator.Get()), "turn on");
    Seconds(0.4);
    EXPECT_EQ(Current(string->Animator.Get()), "idle");
    string->LightsOff();
    Seconds(0.4);
    EXPECT_EQ(Current(string->Animator.Get()), "idle off");
}

} // namespace
} // namespace location7_tests
