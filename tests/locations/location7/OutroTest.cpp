#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/CutsceneOutro.h"
#include "locations/location7/Lights.h"
#include "locations/location7/MoleBoard.h"
#include "locations/location7/PuzzleBoard.h"
#include "locations/location7/SpiritualBoard.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;

namespace location7_tests
{
namespace
{

const Anims kTent{{"idle", 1.0f, true}, {"turn on", 0.3f}, {"turn off", 0.3f}, {"off idle", 1.0f}};
// Clip names are compared exactly. Note the capital L in two of them, the small one in kFly, and
// the two spaces before the bracket in kFly2.
constexpr const char* kOutro = "Location7_cutscene_outro";
constexpr const char* kFly = "location7_cutscene_outro (WITH DEFAULT ROOT)";
constexpr const char* kFly2 = "Location7_cutscene_outro_window 1_2_1  (WITH DEFAULT ROOT)";

class OutroTest : public FairFixture
{
protected:
    // The girl's outro lasts 6 s with its events at 1 to 4.5 s; her closing pose lasts 5 s.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // The clip starts about 1 s after StartScene, so an event at 2.0 s is seen about 3.0 s
        // into the test. The last event, at 4.5 s, comes well before the clip's end at 6 s.
        return {{"cutscene_outro",
                 {"outro_anim", 6.0f, false,
                  {{1.0f, "Location7outro - LIGHTS OFF"},
                   {2.0f, "Location7outro - Palatka_Left_off"},
                   {3.0f, "Location7outro - Palatka_Mid_off"},
                   {4.0f, "Location7outro - Palatka_Right_off"},
                   {4.5f, "Location7outro - prikoluha3 jump"}}}},
                {"cutscene_outro_2", {"outro_pose", 5.0f, false, {}}}};
    }
    // Works for a board type that has Animator and CurtainsAnimator. The three tents are different
    // classes, so a template replaces three copies of the same wiring.
    template <class Board>
    Board* Tent(const std::string& name)
    {
        auto* b = AddInteractable<Board>(name, 1, 0.5f);
        b->Animator = Skeleton(b->GetGameObject(), kTent);
        b->CurtainsAnimator = Skeleton(engine::GameObject::Create(name + "Curtains"), kTent);
        return b;
    }
    void Build(float flySeconds = 6.0f)
    {
        auto* introObject = engine::GameObject::Create("Intro");
        intro = introObject->AddComponent<CutsceneIntro>();
        // Turns the opening cutscene off before the first frame runs, so it cannot compete with
        // the outro for the player.
        intro->Play = false;
        intro->FirstMatSkeleton = Materials(1, engine::Color::White());
        intro->SecondMatSkeleton = Materials(8, engine::Color::White());
        intro->FirstMatSprite = Materials(1, engine::Color::White())[0];
        intro->SecondMatSprite = Materials(1, engine::Color::White())[0];
        outro = engine::GameObject::Create("Outro")->AddComponent<CutsceneOutro>();
        outro->Intro = intro;
        // Walks over the addresses of the fields so that each one receives its own skeleton. The
        // clip list is a union: it holds the names that different props ask for, so one list
        // serves them all.
        for (auto* field : {&outro->IllusionistAnimator, &outro->CannonAnimator, &outro->CannonBottomAnimator,
                            &outro->Totem, &outro->LeftRing, &outro->RightRing, &outro->Totem2, &outro->Curtains})
            *field = Skeleton("Prop", {{"idle", 1.0f}, {kOutro, 3.0f}, {"location7_cutscene_outro", 2.0f},
                                       {"07 - cutscene outro", 3.0f}, {"close", 1.0f}});
        outro->Fly = Skeleton("Fly", {{"idle", 1.0f}, {kFly, flySeconds}});
        // TOTEM fires halfway through the 1.0 s clip. The main test later waits for Totem2 to
        // change its clip on the second screen.
        outro->Fly2 = Skeleton("Fly2", {{"idle", 1.0f}, {kFly2, 1.0f, false, {{0.5f, "TOTEM"}}}});
        outro->Prikoluha = Skeleton("Prikoluha3", {{"idle", 1.0f}, {"cutscene_jump", 0.5f}});
        for (auto* field : {&outro->LightsLeft, &outro->LightsMiddle, &outro->LightsRight})
        {
            auto* s = engine::GameObject::Create("String")->AddComponent<Lights>();
            s->Animator = Skeleton(s->GetGameObject(), {{"idle", 1.0f, true}, {"turn off", 0.3f}, {"idle off", 1.0f}});
            *field = s;
        }
        outro->Mole = Tent<MoleBoard>("Mole");
        outro->Puzzle = Tent<PuzzleBoard>("Puzzle");
        outro->Spirit = Tent<SpiritualBoard>("Spirit");
        outro->Window4 = engine::GameObject::Create("Window4");
        // Starts hidden, so its turning on marks the first fade and its turning off the second.
        outro->Window4->SetActive(false);
        outro->GirlLastPosition = {3.0f, -2.0f, -1.0f};
        outro->Main = Sounds("Music");
        outro->Ambient = Sounds("Ambient");
        Frames(2);
        // Tilts the player after the start-up frames, so the check for an upright player later has
        // a real angle to undo.
        player->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, -6.413f});
    }

    CutsceneIntro* intro = nullptr;
    CutsceneOutro* outro = nullptr;
};

TEST_F(OutroTest, TheFairGoesDarkAtItsEventsAndTheLastFadeLoadsTheNextScene)
{
    Build();
    outro->StartScene();
    EXPECT_TRUE(input->BlockSaves);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    // The clips start 1 s after StartScene, so 1.02 s is just past that point. The checks below
    // then fall at 2.12, 3.12, 5.12 and 5.52 s, each shortly after an event due at 2.0, 3.0, 5.0
    // and 5.5 s.
    Seconds(1.02);
    EXPECT_EQ(Playing(girl), "outro_anim");
    EXPECT_EQ(Current(outro->Fly.Get()), kFly);
    EXPECT_EQ(Current(outro->CannonBottomAnimator.Get()), kOutro);
    Seconds(1.1);
    // "turn off" lasts 0.3 s, so it can be seen only shortly after its event. That is why the
    // waits are cut so closely.
    EXPECT_EQ(Current(outro->LightsRight->Animator.Get()), "turn off");
    EXPECT_EQ(Current(outro->Mole->Animator.Get()), "idle") << "the mole tent waits for its own event";
    Seconds(1.0);
    EXPECT_EQ(Current(outro->Mole->Animator.Get()), "turn off");
    EXPECT_EQ(Current(outro->Spirit->Animator.Get()), "idle");
    Seconds(2.0);
    EXPECT_EQ(Current(outro->Spirit->Animator.Get()), "turn off");
    Seconds(0.4);
    EXPECT_EQ(Current(outro->Prikoluha.Get()), "cutscene_jump");
    EXPECT_GE(Alpha(intro->FirstMatSprite), 0.4f);
    EXPECT_GE(Alpha(intro->SecondMatSprite), 0.4f);
    // The first fade starts 1.2 s before the fly ends, the second screen a second after black.
    ASSERT_TRUE(StepFor([this] { return outro->Window4->ActiveSelf(); }, 3.0));
    ASSERT_TRUE(StepFor([this] { return Current(outro->Totem2.Get()) == "location7_cutscene_outro"; }, 2.5));
    ASSERT_TRUE(StepFor([this] { return !outro->Window4->ActiveSelf(); }, 4.0)) << "the second fade";
    EXPECT_EQ(player->GetTransform()->position(), outro->GirlLastPosition);
    EXPECT_NEAR(player->GetTransform()->localEulerAngles().z, 0.0f, 1e-3f) << "upright again";
    EXPECT_EQ(Playing(girl), "outro_pose");
    EXPECT_EQ(girl->Animator->TimeScale, 0.0f) << "the pose is held";
    // The held pose is released within 0.85 s; the time scale must be back at 1, or the girl would
    // stay frozen.
    Seconds(0.85);
    EXPECT_EQ(girl->Animator->TimeScale, 1.0f);
    EXPECT_TRUE(input->BlockSaves);
    // The load is recognised by its log text, which must match to the letter.
    EXPECT_TRUE(StepFor([this] { return Logs().Contains("loading scene CutsceneGoToLocation6 / from bundle? False"); }, 4.0));
}

TEST_F(OutroTest, TheCubeHeadPoofsToTheGirlFirstAndEverythingStartsASecondLater)
{
    Build();
    BecomeCube();
    outro->StartScene();
    // The change back to the girl takes the first second, and the usual start comes a second after
    // it. Fly is therefore still on another clip at 1.05 s and on its own at 2.05 s.
    Seconds(1.05);
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::Girl);
    EXPECT_NE(Current(outro->Fly.Get()), kFly);
    Seconds(1.0);
    EXPECT_EQ(Current(outro->Fly.Get()), kFly);
    EXPECT_EQ(Playing(girl), "outro_anim");
}

TEST_F(OutroTest, AFlyShorterThanItsLeadFadesAtTheNextFrame)
{
    // The fade normally starts 1.2 s before Fly ends. With a clip of 0.5 s that point lies 0.7 s
    // before the clip begins, so the wait is already over and the fade must come at once.
    Build(0.5f);
    outro->StartScene();
    Seconds(1.0);
    Frames(2);
    EXPECT_TRUE(fader->InProgress());
}

} // namespace
} // namespace location7_tests
