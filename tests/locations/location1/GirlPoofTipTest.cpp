/*
 * Walks the tutorial tip through its steps: pointing at the girl, then at the cube head's step,
 * then at the box, and finally letting go of input. MakeTip wires the tip to two pointers, an
 * overlay, texts and a collider, and binds the girl pointer's clip endings to the tip's handlers.
 * The tests then change the player's form or make it walk, and watch which transform is the input
 * exception. They also time the spoken reminders given to a cube head that does not move.
 */
#include "locations/location1/GirlPoofTip.h"
#include "tests/locations/location1/BodiesScene.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

using location1::GirlPoofTip;

namespace
{

class GirlPoofTipTest : public BodiesScene
{
protected:
    // Builds the tip inactive and activates it once the saved flag and all references are set, so
    // start-up sees them. The tip does not begin until a test calls Activate.
    GirlPoofTip* MakeTip(bool moved = false)
    {
        pointer = Skeleton("GirlPointer", {{"fade_in", 0.3f}, {"1", 1.0f}, {"fade_out", 0.3f}});
        cubePointer = Skeleton("CubePointer", {{"fade_in", 0.3f}, {"5", 1.0f}, {"fade_out", 0.3f}});
        overlay = engine::GameObject::Create("Overlay")->AddComponent<engine::Image>();
        overlay->GetGameObject()->SetActive(false);
        shared = engine::Material::Create(nullptr, "tip");
        // A marker value. If the tip changed the shared material instead of its own copy, this
        // number would no longer be there at the end.
        shared->SetFloat("_ChangePoint2", -0.5f);
        collider = engine::GameObject::Create("CubeStep")->AddComponent<engine::BoxCollider2D>();
        // Disabled at first, so that the cube step can be seen to enable it.
        collider->SetEnabled(false);
        box = engine::GameObject::Create("Dog")->GetTransform();
        sounds = Sounds("TipSounds");
        auto* o = engine::GameObject::Create("GirlPoofTip");
        o->SetActive(false);
        GirlPoofTip* tip = o->AddComponent<GirlPoofTip>();
        tip->Animator = pointer;
        tip->AnimatorCubeTip = cubePointer;
        tip->MeshRenderer = pointer->GetGameObject()->AddComponent<engine::MeshRenderer>();
        tip->MeshRendererCubeTip = cubePointer->GetGameObject()->AddComponent<engine::MeshRenderer>();
        tip->FadeImage = overlay;
        tip->ColliderToEnable = collider;
        tip->TipMaterial = shared;
        tip->DogBoxTransform = box;
        tip->SoundHelper = sounds;
        // Goes over the addresses of the two members, so each pass fills the field itself and not
        // a copy of the pointer.
        for (auto* text : {&girlText, &cubeText})
            *text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        tip->TextGirl1 = girlText;
        tip->TextCube1 = cubeText;
        SetField(tip, "_moved", moved);
        // What the scene's action table binds on the girl pointer.
        pointer->GetAnimationState()->OnComplete.Add([tip](engine::TrackEntry* e) {
            // Only the girl pointer is bound. The cube pointer goes from its fade-in to its own
            // loop without any help from this fixture.
            if (e->AnimationName() == "fade_in")
                tip->HandleFadeInComplete(e);
            else if (e->AnimationName() == "fade_out")
                tip->HandleOutComplete(e);
        });
        o->SetActive(true);
        E().Step();
        return tip;
    }

    // Counts both reminder sounds together, so a test need not know which of the two was chosen.
    int Reminders() const
    {
        int n = 0;
        for (const std::string& s : Requests(sounds))
            n += s == "cube1" || s == "cube2";
        return n;
    }

    engine::SkeletonAnimation* pointer = nullptr;
    engine::SkeletonAnimation* cubePointer = nullptr;
    engine::Image* overlay = nullptr;
    std::shared_ptr<engine::Material> shared;
    engine::BoxCollider2D* collider = nullptr;
    engine::Transform* box = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::Text* girlText = nullptr;
    engine::Text* cubeText = nullptr;
};

TEST_F(GirlPoofTipTest, ExceptionMovesFromTheGirlToTheCubeStepToTheBoxToNone)
{
    GirlPoofTip* tip = MakeTip();
    tip->Activate();
    EXPECT_EQ(input->Exception.Get(), girl->GetTransform());
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
    // Past the 0.3 second fade-in, by which time the overlay has stopped at 0.6 opacity and the
    // girl's text is fully visible.
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(overlay->color().a, 0.6f);
    EXPECT_FLOAT_EQ(girlText->color().a, 1.0f);
    EXPECT_EQ(Playing(pointer), "1");
    // Two more rounds of the one second loop pass without progress, because only the change to the
    // cube head moves the tip on.
    StepSeconds(2.0);
    EXPECT_EQ(Playing(pointer), "1");

    BecomeCube();
    ASSERT_TRUE(StepFor([&] { return input->Exception.Get() == collider->GetTransform(); }, 1.0));
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_EQ(Playing(cubePointer), "fade_in");
    ASSERT_TRUE(StepFor([&] { return input->Exception.Get() == box; }, 0.5));
    EXPECT_EQ(Playing(cubePointer), "5");
    EXPECT_FLOAT_EQ(girlText->color().a, 0.0f);
    EXPECT_FLOAT_EQ(cubeText->color().a, 1.0f);
    // The overlay has its own material, the spot follows the player.
    ASSERT_NE(tip->OverlayMaterial(), shared.get());
    // The tip's own material has changed to 3 while the shared one still holds -0.5.
    EXPECT_FLOAT_EQ(tip->OverlayMaterial()->GetFloat("_ChangePoint2"), 3.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ChangePoint2"), -0.5f);
    player->GetTransform()->SetPosition({1.5f, 0, 0});
    E().Step();
    EXPECT_FLOAT_EQ(tip->OverlayMaterial()->GetVector("_FirstPosition").x, 1.5f);

    player->SetTarget(1, 1.0f);
    ASSERT_TRUE(StepFor([&] { return GetField<bool>(tip, "_moved"); }, 1.0));
    // Starting to walk is recorded but does not release input yet; the exception goes away only
    // once the player begins animating.
    EXPECT_EQ(input->Exception.Get(), box);
    player->SetTransition(Transition::PlayerAnimating);
    StepSeconds(0.1);
    EXPECT_EQ(input->Exception.Get(), nullptr);
    EXPECT_EQ(Playing(cubePointer), "fade_out");
    // Matches the 0.3 second fade-out, after which the overlay is hidden.
    StepSeconds(0.3);
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
}

TEST_F(GirlPoofTipTest, CubeThatStandsStillIsRemindedUntilItWalks)
{
    BecomeCube();
    GirlPoofTip* tip = MakeTip();
    // Already the cube head: the girl pointer goes straight on to its fade-out.
    tip->Activate();
    ASSERT_TRUE(StepFor([&] { return input->Exception.Get() == box; }, 1.5));
    // The first reminder is timed from the moment the box becomes the exception, and comes about
    // one second later.
    float cubeStep = engine::Time::time();
    ASSERT_TRUE(StepFor([&] { return Reminders() == 1; }, 2.0));
    EXPECT_NEAR(engine::Time::time() - cubeStep, 1.0f, 0.05f);
    EXPECT_EQ(Playing(cube), "Level 1-0 - Can't reach it? :(");
    float last = engine::Time::time();
    for (int n = 2; n <= 4; ++n)
    {
        // The limit is above the longest allowed gap, so a late reminder fails on the measured gap
        // below and a missing one fails here.
        ASSERT_TRUE(StepFor([&] { return Reminders() == n; }, 5.5));
        float gap = engine::Time::time() - last;
        EXPECT_GE(gap, 2.5f);
        // Gaps run from 2.5 to 5 seconds, with a little extra because a reminder is seen only on a
        // frame boundary.
        EXPECT_LE(gap, 5.05f);
        last = engine::Time::time();
    }
    player->SetTarget(1, 1.0f);
    ASSERT_TRUE(StepFor([&] { return GetField<bool>(tip, "_moved"); }, 1.0));
    StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0);
    int before = Reminders();
    // Longer than the widest gap of 5 seconds, so a reminder still scheduled would have shown up.
    StepSeconds(6.0);
    EXPECT_EQ(Reminders(), before);
}

// The saved flag does not skip the tip: both steps run again, but the cube head is not reminded
// because it has walked before.
TEST_F(GirlPoofTipTest, RestoredAfterWalkingReplaysBothStepsWithoutReminders)
{
    GirlPoofTip* tip = MakeTip(true);
    tip->Activate();
    StepSeconds(0.5);
    BecomeCube();
    ASSERT_TRUE(StepFor([&] { return input->Exception.Get() == box; }, 1.5));
    // Covers the one second wait for a first reminder and a full gap after it.
    StepSeconds(6.0);
    EXPECT_EQ(Reminders(), 0);
}

} // namespace
