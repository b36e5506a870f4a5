/*
 * Drives the main menu's decorative components in scenes built in code and checks the values they
 * leave behind after a known amount of stepped time. One group wires an appearance sequence onto
 * an inactive root, activates it and samples logo, labels, buttons, character and decoration
 * between the moments where a stage ends. The other group builds small scenes for particles,
 * scrolling materials and the menu music, fills in the component's fields and then steps frames
 * before reading results. The fields have to be set before the first step, because the components
 * work from them as soon as frames run.
 */
#include "core/movement/BezierSpline.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/RawImage.h"
#include "frontend/menus/AudioTest.h"
#include "frontend/menus/Backgroundrotation.h"
#include "frontend/menus/MainMenuButton.h"
#include "frontend/menus/MainMenuFadeIn.h"
#include "frontend/menus/MainMenuParticlesPathFollow.h"
#include "frontend/menus/MenuDearParticles.h"
#include "frontend/menus/RawImageRotate.h"
#include "tests/frontend/menus/MenuFixture.h"
#include "tests/frontend/menus/PauseMenuScene.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

namespace
{

// The menu's appearance: a logo, four labels with their buttons, one decorative image that ends at
// 0.4, and the character: 1 s of delay, 1 s of logo, 0.5 s of pause, 0.5 s per label, 1 s of
// images.
class MenuAppearanceTest : public MenuFixture
{
protected:
    // With these durations the logo fades from 1.0 to 2.0 s, the labels end at 3.0, 3.5, 4.0 and
    // 4.5 s, and the decoration ends at 5.5 s. The checks in the tests sit between those moments,
    // so changing a duration here means recalculating every AdvanceTime below.
    void SetUp() override
    {
        MenuFixture::SetUp();
        root = GameObject::Create("MainMenu");
        // The root stays inactive while the component is wired, so the sequence starts when a test
        // activates it, with the references and times already in place.
        root->SetActive(false);
        fadeIn = root->AddComponent<MainMenuFadeIn>();
        fadeIn->Logo = PauseMenuScene::ImageOn(PauseMenuScene::Child("Logo", canvas), 1.0f);
        // Labels and buttons are matched by index: entry i of both arrays belongs to the same menu
        // entry, and the button becomes usable when its own label is done.
        fadeIn->TextsFirst = engine::Array<engine::Handle<engine::Text>>::New(4);
        fadeIn->FirstButtons = engine::Array<engine::Handle<MainMenuButton>>::New(4);
        for (size_t i = 0; i < 4; ++i)
        {
            GameObject* b = PauseMenuScene::Child("Button" + std::to_string(i), canvas);
            fadeIn->FirstButtons[i] = b->AddComponent<MainMenuButton>();
            fadeIn->TextsFirst[i] = PauseMenuScene::TextOn(PauseMenuScene::Child("Label", b), "Label");
        }
        // The decoration starts at full opacity, so ending at 0.4 shows that the limit in
        // ImagesSecondMax was applied and not the authored alpha.
        decoration = PauseMenuScene::ImageOn(PauseMenuScene::Child("Leaves", canvas), 1.0f);
        fadeIn->ImagesSecond = engine::Array<engine::Handle<engine::Image>>::Of({decoration});
        fadeIn->ImagesSecondMax = engine::Array<float>::Of({0.4f});
        character = GameObject::Create("Svetlyak")->AddComponent<engine::SkeletonAnimation>();
        character->DataAsset = engine::SkeletonDataAsset::Load("menu_character");
        character->Initialize(true);
        fadeIn->Animator = character;
        fadeIn->StartDelay = 1.0f;
        fadeIn->LogoFadeTime = 1.0f;
        fadeIn->LogoDelay = 0.5f;
        fadeIn->FirstFadeTime = 0.5f;
        fadeIn->SeconFadeTime = 1.0f;
    }
    // Name of the animation on track 1, or an empty string when nothing plays there, so a
    // comparison fails cleanly instead of dereferencing null.
    std::string Character() const
    {
        engine::TrackEntry* e = character->GetAnimationState()->GetCurrent(1);
        return e ? e->AnimationName() : "";
    }
    bool Usable(size_t i) const { return fadeIn->FirstButtons[i]->IsEnabled(); }

    GameObject* root = nullptr;
    MainMenuFadeIn* fadeIn = nullptr;
    engine::Image* decoration = nullptr;
    engine::SkeletonAnimation* character = nullptr;
};

// Samples the sequence at 1.1, 1.6, 2.8, 3.2, 4.3, 4.7, 5.3 and 5.7 s. The steps are increments,
// so each check depends on the sum of those before it.
TEST_F(MenuAppearanceTest, TheMenuAppearsStepByStepAndOnlyOnce)
{
    root->SetActive(true);
    // No frame has been stepped yet: activation alone must hide the logo and disable the buttons,
    // or the finished menu would flash up for a frame.
    EXPECT_TRUE(fadeIn->Fading);
    EXPECT_FLOAT_EQ(fadeIn->Logo->color().a, 0.0f);
    EXPECT_FALSE(Usable(0));
    E().AdvanceTime(1.1);
    EXPECT_EQ(Character(), "Svetlyak_Appear");
    EXPECT_GT(fadeIn->Logo->color().a, 0.0f);
    E().AdvanceTime(0.5);
    EXPECT_EQ(Character(), "Svetlyak_Idle"); // the entrance ended
    EXPECT_TRUE(character->GetAnimationState()->GetCurrent(1)->Loop());
    E().AdvanceTime(1.2); // 2.8 s: the first label is fading in
    EXPECT_FALSE(Usable(0));
    // 3.2 s: the first label ended at 3.0 and the second runs until 3.5, so exactly one of the two
    // buttons is usable.
    E().AdvanceTime(0.4);
    EXPECT_TRUE(Usable(0));
    EXPECT_FLOAT_EQ(fadeIn->TextsFirst[0]->color().a, 1.0f);
    EXPECT_FALSE(Usable(1));
    E().AdvanceTime(1.1); // 4.3 s
    EXPECT_FALSE(Usable(3));
    E().AdvanceTime(0.4);
    EXPECT_TRUE(Usable(3));
    E().AdvanceTime(0.6); // 5.3 s
    EXPECT_TRUE(fadeIn->Fading);
    // 5.7 s, just past the end of the image fade at 5.5.
    E().AdvanceTime(0.4);
    EXPECT_FALSE(fadeIn->Fading);
    EXPECT_FLOAT_EQ(decoration->color().a, 0.4f);

    // A second activation must not replay the sequence; a replay would set Fading and drop the
    // logo back to alpha 0, as the first activation did.
    root->SetActive(false);
    root->SetActive(true); // once per menu
    EXPECT_FALSE(fadeIn->Fading);
    EXPECT_FLOAT_EQ(fadeIn->Logo->color().a, 1.0f);
}

// Deactivation at 3.2 s falls inside the second label's fade. The 5 s afterwards would be enough
// for a resumed sequence to finish (2.3 s left) and for a restarted one to enable the second
// button (at 3.5 s), so the button staying disabled rules out both. Fading remains true because
// the end is not reached.
TEST_F(MenuAppearanceTest, DisablingItHalfWayStopsItForGood)
{
    root->SetActive(true);
    E().AdvanceTime(3.2);
    root->SetActive(false);
    root->SetActive(true);
    E().AdvanceTime(5.0);
    EXPECT_TRUE(fadeIn->Fading);
    EXPECT_TRUE(Usable(0));
    EXPECT_FALSE(Usable(1));
}

// With all durations zero the whole sequence completes within two frames. The label's alpha is not
// brought to 1 in that case, while its button is still enabled, so the two results must be checked
// separately.
TEST_F(MenuAppearanceTest, ALabelWithoutFadeTimeStaysTransparentAndItsButtonIsUsableAtOnce)
{
    fadeIn->StartDelay = fadeIn->LogoFadeTime = fadeIn->LogoDelay = fadeIn->FirstFadeTime =
        fadeIn->SeconFadeTime = 0.0f;
    root->SetActive(true);
    E().Step(2);
    EXPECT_TRUE(Usable(3));
    EXPECT_FLOAT_EQ(fadeIn->TextsFirst[3]->color().a, 0.0f);
    EXPECT_FALSE(fadeIn->Fading);
}

class MenuBackgroundTest : public MenuFixture
{
protected:
    // The system neither starts by itself nor emits, so the particles a test puts in are the ones
    // it reads back.
    engine::ParticleSystem* Particles(const std::string& name)
    {
        auto* system = GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
        system->SetPlayOnAwake(false);
        system->Stop();
        return system;
    }
    // Age is expressed through the two lifetimes: lifetime 4 with 3 remaining is a particle at (4
    // - 3) / 4 = 0.25 of its life. The seed tells one particle from another.
    static engine::Particle Particle(uint32_t seed, float lifetime, float remaining, Vector3 position = {})
    {
        engine::Particle p;
        p.randomSeed = seed;
        p.startLifetime = lifetime;
        p.remainingLifetime = remaining;
        p.position = position;
        return p;
    }
    static std::shared_ptr<engine::Material> MaterialNamed(const std::string& name)
    {
        return engine::Material::Create(std::make_shared<engine::Shader>("UI/Scroll"), name);
    }
};

// Equal minimum and maximum pin the sideways offset to 0.5 and the size to 3, which takes the
// random choice out of the expected position and width.
TEST_F(MenuBackgroundTest, PathParticlesFollowTheirLaneAndSwellByMidLife)
{
    auto* system = Particles("Sparks");
    auto* line = GameObject::Create("Path")->AddComponent<BezierSpline>();
    line->points = engine::Array<Vector3>::Of({{0, 0}, {1, 2}, {3, 2}, {4, 0}});
    line->modes = engine::Array<BezierControlPointMode>::New(2);
    auto* follow = system->GetGameObject()->AddComponent<MainMenuParticlesPathFollow>();
    follow->ParticleSystem = system;
    follow->Spline = line;
    follow->OffsetMin = follow->OffsetMax = 0.5f;
    follow->SizeMin = follow->SizeMax = 3.0f;
    system->SetParticles({Particle(7, 4.0f, 3.0f)}); // a quarter of its life
    E().Step();
    std::vector<engine::Particle> out;
    ASSERT_EQ(system->GetParticles(out), 1);
    // The particle's position on the curve is its life fraction, here 0.25, shifted sideways by
    // the pinned offset.
    Vector3 expected = line->GetPoint(0.25f) + Vector3{0.5f, 0, 0};
    EXPECT_NEAR(out[0].position.x, expected.x, 1e-4f);
    EXPECT_NEAR(out[0].position.y, expected.y, 1e-4f);
    // The size peaks at half of the life, so a quarter of the life is half of the growth: 1 + (3 -
    // 1) * 0.5 = 2. Depth keeps its size of 1, and height is checked as a range only.
    EXPECT_FLOAT_EQ(out[0].startSize3D.x, 2.0f); // half way from 1 to 3
    EXPECT_FLOAT_EQ(out[0].startSize3D.z, 1.0f);
    EXPECT_GE(out[0].startSize3D.y, 2.75f);
    EXPECT_LE(out[0].startSize3D.y, 3.25f);
    EXPECT_EQ(follow->TrackedParticles(), 1u);

    // A different seed stands for a new particle. The count staying at 1 shows that the entry for
    // seed 7 was dropped; otherwise the bookkeeping would grow with every particle emitted.
    system->SetParticles({Particle(8, 4.0f, 4.0f)}); // the first one is gone
    E().Step();
    EXPECT_EQ(follow->TrackedParticles(), 1u);
}

// The first particle is 1 unit from both anchors in the plane, so the tie decides. For the second
// the squared flat distances are 3.25 to the left and 1.25 to the right anchor; with depth the
// right one would be at 26.25 and lose, so this particle proves that depth is left out of the
// choice.
TEST_F(MenuBackgroundTest, FleeingParticlesRunFromTheNearestAnchorTheFirstWinningATie)
{
    auto* system = Particles("Dust");
    auto* flee = system->GetGameObject()->AddComponent<MenuDearParticles>();
    GameObject* left = GameObject::Create("Left");
    left->GetTransform()->SetPosition({-1, 0, 0});
    GameObject* right = GameObject::Create("Right");
    right->GetTransform()->SetPosition({1, 0, 5}); // depth does not count
    flee->ParticleSystem = system;
    flee->TransformsToCountFrom =
        engine::Array<engine::Handle<engine::Transform>>::Of({left->GetTransform(), right->GetTransform()});
    flee->Velocity = 2.0f;
    system->SetParticles({Particle(1, 10, 10, {0, 0, 0}), Particle(2, 10, 10, {0.5f, 1, 0})});
    E().Step();
    std::vector<engine::Particle> out;
    system->GetParticles(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].velocity.x, 2.0f, 1e-5f); // away from the first anchor
    // Away from the nearer second anchor: the direction is normalised with its depth, then flattened.
    EXPECT_NEAR(out[1].velocity.x, 2.0f * -0.5f / std::sqrt(26.25f), 1e-4f);
    // The direction from the right anchor is (-0.5, 1, -5) with squared length 26.25. Dropping z
    // after normalising leaves about (-0.195, 0.390), so the particle moves much slower on screen
    // than Velocity.
    EXPECT_NEAR(out[1].velocity.y, 2.0f * 1.0f / std::sqrt(26.25f), 1e-4f);
    EXPECT_FLOAT_EQ(out[1].velocity.z, 0.0f);
}

// One sweep takes TimeOff, 2 s, from 0.8 up to 1, and the next one takes as long back down, so a
// full cycle is 4 s.
TEST_F(MenuBackgroundTest, ThePulsingImageSweepsBetweenItsOpacitiesAndScrolls)
{
    GameObject* o = PauseMenuScene::Child("Glow", canvas);
    auto* image = o->AddComponent<engine::RawImage>();
    auto* pulse = o->AddComponent<RawImageRotate>();
    pulse->Image = image;
    pulse->MaterialToSet = MaterialNamed("Glow");
    pulse->TimeOff = 2.0f;
    pulse->AlphaIn = 0.8f;
    pulse->Speed = {0.1f, 0.0f};
    // The component's own material exists after the first frame; it must be a copy, or the
    // scrolling would change the shared asset.
    E().Step();
    ASSERT_TRUE(pulse->OwnMaterial());
    EXPECT_NE(pulse->OwnMaterial(), pulse->MaterialToSet);
    // The first number is a step and not a moment: the samples lie at 1, 2, 3, 4 and 5 s.
    const std::pair<double, float> at[] = {{1.0, 0.9f}, {1.0, 1.0f}, {1.0, 0.9f}, {1.0, 0.8f}, {1.0, 0.9f}};
    for (const auto& [step, alpha] : at)
    {
        E().AdvanceTime(step);
        EXPECT_NEAR(pulse->OwnMaterial()->GetColor("_Color").a, alpha, 0.01f);
    }
    // After 5 s at 0.1 per second the offset is 0.5, and the image's rectangle starts half a unit
    // before it, at 0.
    float x = pulse->OwnMaterial()->GetVector("_Offset").x;
    EXPECT_NEAR(x, 0.5f, 0.01f);
    EXPECT_NEAR(image->uvRect().x, x - 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(image->uvRect().width, 1.0f);
}

// Two seconds at 0.25 and -0.5 per second give 0.5 and -1.0; the offset is neither wrapped nor
// clamped. The tolerances leave room for the extra frame stepped first.
TEST_F(MenuBackgroundTest, TheScrollingBackgroundMovesItsOwnTextureOffset)
{
    auto* sprite = GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
    auto* scroll = sprite->GetGameObject()->AddComponent<Backgroundrotation>();
    scroll->Image = sprite;
    scroll->MaterialToSet = MaterialNamed("Sky");
    scroll->Speed = {0.25f, -0.5f};
    E().Step();
    E().AdvanceTime(2.0);
    ASSERT_EQ(sprite->sharedMaterial(), scroll->OwnMaterial());
    engine::Vector2 offset = scroll->OwnMaterial()->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 0.5f, 0.02f);
    EXPECT_NEAR(offset.y, -1.0f, 0.04f);
    // The source material must stay at zero, since other users of it would otherwise scroll along.
    EXPECT_EQ(scroll->MaterialToSet->GetTextureOffset("_MainTex"), (engine::Vector2{0, 0}));
}

// The object created first becomes the instance and the second removes its whole GameObject. The
// Precursion theme is taken from the SecondTheme field, so that is where the clip has to be put.
TEST_F(MenuBackgroundTest, TheMusicTestPlaysItsThemeOnceAcrossDuplicates)
{
    auto clip = Clip("Precursion");
    GameObject* first = GameObject::Create("Music");
    auto* source = first->AddComponent<engine::AudioSource>();
    auto* music = first->AddComponent<AudioTest>();
    music->Theme = TestTheme::Precursion;
    music->SecondTheme = clip;
    music->AudioSource = source;
    GameObject::Create("Music2")->AddComponent<AudioTest>();
    E().Step(2);
    EXPECT_EQ(AudioTest::Instance(), music);
    EXPECT_EQ(source->clip(), clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(GameObject::Find("Music2"), nullptr);
}

} // namespace
