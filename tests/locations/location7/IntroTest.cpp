#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/Illusionist.h"
#include "locations/location7/Lights.h"
#include "locations/location7/MoleBoard.h"
#include "locations/location7/Prikoluha1.h"
#include "locations/location7/PuzzleBoard.h"
#include "locations/location7/SoftLight.h"
#include "locations/location7/SpiritualBoard.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;

namespace location7_tests
{
namespace
{

// The tents and their curtains share this list. Only "off idle" is marked to loop from the start,
// so it is what a tent shows until something changes it.
const Anims kTent{{"off idle", 1.0f, true}, {"idle", 1.0f}, {"turn on", 0.3f}, {"turn off", 0.3f},
                  {"close", 0.3f}, {"off idle with symbol", 1.0f}};

class IntroTest : public FairFixture
{
protected:
    // The body's intro, 20 s long: its events come at these times after it starts (at 1 s).
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // Times count from the start of the body's animation, so with a start at 1 s the flips
        // fall at 2 s and 2.5 s, the lights at 3 s and the bubble at 9 s.
        std::vector<std::pair<float, std::string>> events = {
            {1.0f, "FLIP"}, {1.5f, "FLIP"}, {2.0f, "Location7intro - LIGHTS ON"}};
        if (WithBubble())
            events.emplace_back(8.0f, "BUBBLE_MODALKA_start");
        return {{"cutscene_intro", {"intro_anim", 20.0f, false, events}}};
    }
    template <class Board>
    Board* Tent(const std::string& name)
    {
        auto* b = AddInteractable<Board>(name, 1, 0.5f);
        b->Animator = Skeleton(b->GetGameObject(), kTent);
        b->CurtainsAnimator = Skeleton(engine::GameObject::Create(name + "Curtains"), kTent);
        b->soundHelper = Sounds(name + "Sounds");
        // Copies the current `intro`, so Build has to create the intro before it calls Tent.
        b->Cutscene = intro;
        return b;
    }
    void Build(bool play)
    {
        auto* o = engine::GameObject::Create("Intro");
        // Kept inactive until each field below is filled, because activation lets the intro start
        // and read them.
        o->SetActive(false);
        intro = o->AddComponent<CutsceneIntro>();
        intro->Play = play;
        intro->FirstMatSkeleton = Materials(1, engine::Color::White());
        intro->SecondMatSkeleton = Materials(8, engine::Color::White());
        intro->ThirdMatSkeleton = Materials(1, engine::Color::White());
        intro->FirstMatSprite = Materials(1, engine::Color::White())[0];
        intro->SecondMatSprite = Materials(1, engine::Color::White())[0];
        intro->Curtains = Skeleton("StageCurtains", {{"open", 1.0f}, {"open idle", 1.0f}, {"close", 1.0f}});
        auto* illusionist = AddInteractable<Illusionist>("Illusionist", 1, 0.5f);
        illusionist->Animator = Skeleton(illusionist->GetGameObject(),
                                         {{"01 - idle", 1.0f}, {"06 - cutscene intro", 5.0f}});
        intro->Illusionist = illusionist;
        auto* prankster = AddInteractable<Prikoluha1>("Prikoluha1", 1, 0.5f);
        prankster->Animator = Skeleton(prankster->GetGameObject(), {{"idle_WITH_ROOT", 1.0f}});
        intro->Prikoluha = prankster;
        // The loop goes over the addresses of the intro's fields, so that the assignment at its
        // end fills the field itself and not a copy.
        for (auto* field : {&intro->LightsLeft, &intro->LightsMiddle, &intro->LightsRight})
        {
            auto* s = engine::GameObject::Create("String")->AddComponent<Lights>();
            s->Animator = Skeleton(s->GetGameObject(), {{"idle off", 1.0f}, {"turn on", 0.3f}, {"idle", 1.0f}});
            *field = s;
        }
        for (auto* field : {&intro->LightCannon1, &intro->LightCannon2, &intro->LightTotem1, &intro->LightTotem2})
        {
            auto* glow = engine::GameObject::Create("Glow")->AddComponent<SoftLight>();
            glow->_renderer = glow->GetGameObject()->AddComponent<engine::SpriteRenderer>();
            // Starts disabled, so a test that finds the renderer enabled knows that the set-up
            // switched it on.
            glow->_renderer->SetEnabled(false);
            *field = glow;
        }
        intro->Mole = Tent<MoleBoard>("Mole");
        intro->Puzzle = Tent<PuzzleBoard>("Puzzle");
        intro->Spirit = Tent<SpiritualBoard>("Spirit");
        bubble = engine::GameObject::Create("IntroBubble");
        bubble->SetActive(false);
        intro->IntroBubble = bubble;
        // Activation comes last, and the one frame after it gives the intro its start; the tests'
        // times are counted from here.
        o->SetActive(true);
        Frames(1);
    }
    engine::Transform* Player() { return player->GetTransform(); }

    virtual bool WithBubble() const { return true; }
    CutsceneIntro* intro = nullptr;
    engine::GameObject* bubble = nullptr;
};

TEST_F(IntroTest, TheQuickSetUpShowsTheLitFairAtOnce)
{
    Build(false);
    EXPECT_EQ(Current(intro->Curtains.Get()), "open idle");
    EXPECT_EQ(Current(intro->LightsMiddle->Animator.Get()), "turn on") << "the strings' own start ran first";
    EXPECT_EQ(intro->LightTotem2->_renderer->color(), engine::Color::White());
    EXPECT_TRUE(intro->LightTotem2->_renderer->IsEnabled());
    EXPECT_EQ(Current(intro->Illusionist->Animator.Get()), "01 - idle");
    EXPECT_EQ(Current(intro->Prikoluha->Animator.Get()), "idle_WITH_ROOT");
    // The materials were built white with alpha 1, so a zero here proves that the quick set-up
    // wrote them.
    EXPECT_FLOAT_EQ(Alpha(intro->FirstMatSprite), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(intro->SecondMatSkeleton[6]), 0.0f);
    EXPECT_EQ(Current(intro->Mole->Animator.Get()), "idle") << "the tents start lit";
    EXPECT_EQ(saves->AutoSaves(), 0);
}

TEST_F(IntroTest, APlayedIntroStagesTheFairAndLightsTheTentsTwoSecondsApart)
{
    const engine::Vector3 start = Player()->position();
    Build(true);
    // The player is moved 20 units back in z at once; the position was saved before Build because
    // Build already runs the first frame.
    EXPECT_NEAR(Player()->position().z, start.z - 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Alpha(intro->SecondMatSprite), 0.4f);
    EXPECT_EQ(intro->FirstMatSprite->GetColor("_Color"), (engine::Color{0.2f, 0.078431375f, 0.20392157f, 0.4f}));
    EXPECT_EQ(Current(intro->Mole->Animator.Get()), "off idle");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    Seconds(1.0);
    EXPECT_EQ(Playing(girl), "intro_anim");
    EXPECT_EQ(Current(intro->Illusionist->Animator.Get()), "06 - cutscene intro");
    EXPECT_EQ(Current(intro->Curtains.Get()), "open");
    // A few frames are left for the player to reach the place that the next three checks expect.
    Frames(4);
    EXPECT_NEAR(Player()->position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(Player()->position().y, -6.002f, 1e-4f);
    EXPECT_NEAR(Player()->position().z, -1.0f, 1e-4f);
    Seconds(0.2);
    EXPECT_EQ(saves->AutoSaves(), 1);
    EXPECT_TRUE(intro->Play) << "the autosave holds the intro still to play";
    // Read at about 1.3 s, before the first FLIP at 2 s. By the next check, at about 3.1 s, both
    // flips and the lights event have passed.
    const float scale = Player()->localScale().x;
    Seconds(1.8);
    EXPECT_EQ(Player()->localScale().x, scale) << "two FLIPs face the first way again";
    EXPECT_EQ(Current(intro->LightsLeft->Animator.Get()), "turn on");
    Seconds(4.2);
    // Euler angles are read here in the range from 0 to 360, so a lean of -6.413 degrees shows as
    // 353.587.
    EXPECT_NEAR(Player()->localEulerAngles().z, 360.0f - 6.413f, 0.05f) << "the lean";
    // About 7.3 s have passed, so a limit of 3 s reaches beyond the bubble at 9 s. The assertion
    // ends the test on failure, since the later waits are measured from this moment.
    ASSERT_TRUE(StepFor([this] { return bubble->ActiveSelf(); }, 3.0)) << "the bubble at 9 s";
    EXPECT_TRUE(intro->Play);
    // Play is still set when the bubble appears and is cleared within this short wait, in which
    // the first tent also begins to light.
    Seconds(0.12);
    EXPECT_FALSE(intro->Play);
    EXPECT_EQ(Current(intro->Mole->Animator.Get()), "turn on");
    EXPECT_EQ(Count(intro->Mole->soundHelper.Get(), "mole_on"), 1);
    EXPECT_EQ(Current(intro->Puzzle->Animator.Get()), "off idle");
    // Two seconds between tents, plus 0.02 s, a little more than one frame at 60 frames per
    // second, so that the check does not fall just before the change.
    Seconds(2.02);
    EXPECT_EQ(Current(intro->Puzzle->Animator.Get()), "turn on");
    EXPECT_EQ(Current(intro->Spirit->Animator.Get()), "off idle");
    Seconds(2.02);
    EXPECT_EQ(Current(intro->Spirit->Animator.Get()), "turn on");
    EXPECT_EQ(Count(intro->Spirit->soundHelper.Get(), "spirit_on"), 1);
    Seconds(0.5);
    EXPECT_LE(Alpha(intro->SecondMatSprite), 1e-4f) << "the last tent lit the last third";
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    // The waits since the bubble at 9 s sum to 12.66 s, which puts this check at about 21.7 s,
    // just after the expected release.
    Seconds(8.0);
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerCutscene) << "free after 21.5 s";
}

class IntroWithoutBubbleTest : public IntroTest
{
protected:
    bool WithBubble() const override { return false; }
};

TEST_F(IntroWithoutBubbleTest, WithoutTheBubbleEventTheIntroStaysToBePlayed)
{
    Build(true);
    // Twelve seconds run well past 9 s, where the bubble event would have come, so it is the event
    // and not elapsed time that clears Play and lights the first tent.
    Seconds(12.0);
    EXPECT_TRUE(intro->Play);
    EXPECT_EQ(Current(intro->Mole->Animator.Get()), "off idle");
}

} // namespace
} // namespace location7_tests
