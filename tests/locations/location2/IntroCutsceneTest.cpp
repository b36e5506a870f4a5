/*
 * Plays the location's intro from its first frame to the handover to the player, and separately
 * checks what is shown when a save says it is over. MakeIntro builds the actors and objects around
 * an inactive intro, sets the finished flag and only then activates it, because the flag decides
 * which way the intro goes. The autosave hooks are replaced by recorders that append to steps,
 * which lets the tests check both the calls and their order. Timing is read from the engine's
 * clock as frames are stepped.
 */
#include "locations/location2/Location2IntroCutscene.h"
#include "tests/locations/location2/Location2Fixture.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"

using location2::Location2IntroCutscene;

namespace location2_tests
{
namespace
{

class IntroCutsceneTest : public Location2Fixture
{
protected:
    void SetUp() override
    {
        Location2Fixture::SetUp();
        // The hooks outlive a single test and these lambdas capture the fixture, so TearDown has
        // to clear them; a later call would otherwise write to a destroyed steps vector.
        IntroAutosave::SetSave() = [this] { steps.push_back("SetSave"); };
        IntroAutosave::PrepareTexture() = [this] { steps.push_back("PrepareTexture"); };
    }
    void TearDown() override
    {
        IntroAutosave::SetSave() = nullptr;
        IntroAutosave::PrepareTexture() = nullptr;
        Location2Fixture::TearDown();
    }

    Location2IntroCutscene* MakeIntro(bool finished)
    {
        engine::GameObject* o = engine::GameObject::Create("Intro");
        o->SetActive(false);
        auto* intro = o->AddComponent<Location2IntroCutscene>();
        toEnable = engine::GameObject::Create("ToEnable");
        // The skeleton sits on toEnable, so the end pose can be seen playing once that object is
        // switched on.
        endPose = location_tests::AddStandInSkeleton(toEnable, {{"idle", 1.0f}, {Location2IntroCutscene::_end_pose, 2.0f}});
        toEnable->SetActive(false);
        toDisable = engine::GameObject::Create("ToDisable");
        pos = engine::GameObject::Create("PlayerPos")->GetTransform();
        pos->SetPosition({12.0f, -3.0f, 0.0f});
        sounds = Sounds("IntroSounds");
        intro->ToEnable = toEnable;
        intro->ToDisable = toDisable;
        intro->PlayerPos = pos;
        intro->SoundHelper = sounds;
        // All eight actors share one list of animations, so whichever of these clips the intro
        // asks an actor for is present.
        const std::vector<StandInAnimation> actor = {{"cut_scene_intro", 1.0f},
                                                     {"cut_scene_intro_opened", 1.0f},
                                                     {"cut_scene_intro_close", 1.0f},
                                                     {"door-close_cutscene", 1.0f},
                                                     {Location2IntroCutscene::_end_pose, 2.0f},
                                                     {"NEW_Location_2-1 - 1-cut_scene_intro (WITH root animation)", 2.0f}};
        intro->IntroDoor = Skeleton("Door", actor);
        intro->IntroDed = Skeleton("Ded", actor);
        intro->IntroTarget = Skeleton("Target", actor);
        intro->IntroMole = Skeleton("Mole", actor);
        intro->IntroTube = Skeleton("Tube", actor);
        intro->IntroSelector = Skeleton("Selector", actor);
        intro->IntroGirl1 = Skeleton("Girl1", actor);
        intro->IntroGirl2 = Skeleton("Girl2", actor);
        intro->BubbleGO = engine::GameObject::Create("Bubble");
        intro->BubbleGO->SetActive(false);
        SetField(intro, "_finish", finished);
        // A recognisable place to start from: x stays 1 if the intro leaves the player alone, and
        // becomes 12 once it has put the player at PlayerPos.
        player->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
        o->SetActive(true);
        E().Step();
        return intro;
    }

    std::vector<std::string> steps;
    engine::GameObject* toEnable = nullptr;
    engine::GameObject* toDisable = nullptr;
    engine::SkeletonAnimation* endPose = nullptr;
    engine::Transform* pos = nullptr;
    SoundHelperObject* sounds = nullptr;
};

TEST_F(IntroCutsceneTest, PlaysWithTheAutosaveAndEndsAtTheStartPositionJustBeforeThirtySeconds)
{
    // Taken before MakeIntro, because its first step already belongs to the measured time.
    const double start = engine::Time::timeAsDouble();
    Location2IntroCutscene* intro = MakeIntro(false);
    // For the length of the cutscene the player is parked far away from the scene.
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, 1000500.0f);
    E().Step(2);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_FLOAT_EQ(player->GetTransform()->localScale().x, -0.5f);

    double firstSound = 0.0, secondSound = 0.0;
    // The predicate also records when each sound is first heard, with 0.0 meaning not yet. It ends
    // the stepping when toEnable appears, and the 31 s limit leaves about a second beyond the
    // expected end.
    ASSERT_TRUE(StepFor(
        [&] {
            const double now = engine::Time::timeAsDouble() - start;
            if (firstSound == 0.0 && Count(sounds, "cutscene_intro_1") == 1)
                firstSound = now;
            if (secondSound == 0.0 && Count(sounds, "cutscene_intro_2") == 1)
                secondSound = now;
            return toEnable->ActiveSelf();
        },
        31.0));
    // The waits, each ending on a frame, add up to just about the player's 30 s.
    const double end = engine::Time::timeAsDouble() - start;
    EXPECT_NEAR(end, 29.8927, 0.2);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, 12.0f);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().y, -3.0f);
    // Once the cutscene state is over the intro waits for the player to leave idle.
    StepSeconds(0.2);
    // The player may have left idle by now, in which case the intro is finished already. Otherwise
    // a walking target is set to make the player leave idle.
    if (!intro->Finished())
    {
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
        player->SetTarget(1, 0.5f);
        E().Step(2);
    }
    EXPECT_TRUE(intro->Finished());
    EXPECT_NEAR(firstSound, 3.0, 0.1);
    // Measured from the first sound, which puts the second at about 3.0 + 9.183 = 12.18 s.
    EXPECT_NEAR(secondSound - firstSound, 9.183, 0.05);
    // Comparing the whole list demands one call of each hook, with SetSave before PrepareTexture.
    EXPECT_EQ(steps, (std::vector<std::string>{"SetSave", "PrepareTexture"}));
    EXPECT_TRUE(toEnable->ActiveSelf());
    EXPECT_FALSE(toDisable->ActiveSelf());
    EXPECT_TRUE(intro->BubbleGO->ActiveSelf());
    EXPECT_FALSE(intro->IntroGirl1->GetGameObject()->ActiveSelf());
}

TEST_F(IntroCutsceneTest, AFinishedIntroShowsOnlyTheLastFrameAndWritesNoAutosave)
{
    MakeIntro(true);
    StepSeconds(2.0);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(toEnable->ActiveSelf());
    EXPECT_FALSE(toDisable->ActiveSelf());
    EXPECT_EQ(Playing(endPose), Location2IntroCutscene::_end_pose);
    // Still the position from MakeIntro, so a finished intro neither parks the player nor moves
    // the player to PlayerPos.
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, 1.0f);
    EXPECT_TRUE(sounds->Requested().empty());
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerCutscene);
}

} // namespace
} // namespace location2_tests
