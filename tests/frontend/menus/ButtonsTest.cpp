/*
 * Tests the pointer behaviour of the menu buttons and of two small hover and click helpers. Each
 * fixture builds its elements on the shared menu scene, and the tests drive them with simulated
 * pointer moves and clicks, then read back scale, animation, colours, materials and the sounds
 * that were requested. ButtonExtended changes size at once, while MainMenuButton grows over time,
 * so its tests also advance the clock. The step that ends each button's set-up lets the new
 * components start before the pointer reaches them.
 */
#include "core/input/InputController.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "frontend/menus/ButtonExtended.h"
#include "frontend/menus/KeyClickListener.h"
#include "frontend/menus/MainMenuButton.h"
#include "frontend/menus/UILightnessOnHover.h"
#include "tests/frontend/menus/MenuFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

namespace
{

// One in-game button in the middle of the screen with its sounds, a skeleton look, an object it
// hides on click, and the scene's input controller.
class ButtonExtendedTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        input = GameObject::Create("Input")->AddComponent<InputController>();
        GameObject* o = Element("Button");
        // A resting scale other than 1 shows that growth multiplies the initial size and that
        // leaving restores that size instead of resetting it to 1.
        o->GetTransform()->SetLocalScale({2, 2, 1});
        button = o->AddComponent<ButtonExtended>();
        sounds = Sounds("ButtonSounds", {"hover", "click"});
        look = Element("Look", o, {}, {10, 10}, false)->AddComponent<engine::SkeletonGraphic>();
        look->DataAsset = engine::SkeletonDataAsset::Load("menu_button");
        look->Initialize(true);
        hint = GameObject::Create("Hint");
        button->SoundHelper = sounds;
        button->SkeletonGraphic = look;
        button->ToDisableOnClick = hint;
        // The listener counts clicks that reach onClick, which tells a button that acted from one
        // that merely made its sound.
        button->onClick.AddListener([this] { ++clicks; });
        E().Step();
    }
    // Returns the animation on track 0, or an empty name when nothing plays there, so a missing
    // entry fails a comparison instead of crashing.
    std::string Look() const
    {
        engine::TrackEntry* e = look->GetAnimationState()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    Vector3 Scale() const { return button->GetTransform()->localScale(); }

    InputController* input = nullptr;
    ButtonExtended* button = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::SkeletonGraphic* look = nullptr;
    GameObject* hint = nullptr;
    int clicks = 0;
};

TEST_F(ButtonExtendedTest, HoverGrowsAndClickActsWithSoundsAndLooks)
{
    MoveTo({0, 0});
    EXPECT_TRUE(button->PointerOn());
    // Growth is a factor of 1.1 on every axis: 2 becomes 2.2 and 1 becomes 1.1.
    EXPECT_EQ(Scale(), (Vector3{2.2f, 2.2f, 1.1f}));
    EXPECT_EQ(Look(), "hover");
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Look(), "press");
    EXPECT_FALSE(hint->ActiveSelf());
    MoveTo({300, 0});
    EXPECT_FALSE(button->PointerOn());
    EXPECT_EQ(Scale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(Look(), "idle");
    // One hover and one click are the whole list, so neither the click on the already hovered
    // button nor the leaving adds a sound.
    EXPECT_EQ(sounds->Requested(), (std::vector<std::string>{"hover", "click"}));
}

TEST_F(ButtonExtendedTest, WithTheCursorHiddenThePointerDoesNothingNotEvenASound)
{
    engine::Cursor::SetVisible(false);
    MoveTo({0, 0});
    ClickAt({0, 0});
    EXPECT_FALSE(button->PointerOn());
    EXPECT_EQ(Scale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(sounds->Requested().empty());
}

TEST_F(ButtonExtendedTest, BlockedInputLetsItSoundButNeitherGrowNorAct)
{
    // The input controller matters to this button because of this flag, which the other tests
    // leave at its default.
    button->BlockedOnInputBlock = true;
    struct Case
    {
        const char* what;
        bool blocked;
        bool exceptionOnOther;
        bool exceptionOnSelf;
        bool acts;
    };
    // The button acts while input is not blocked and the exception is either empty or the button
    // itself. An exception on another object stops it even though Blocked is false.
    const Case cases[] = {
        {"free", false, false, false, true},
        {"blocked", true, false, false, false},
        {"another object holds the exception", false, true, false, false},
        {"the button holds the exception", false, false, true, true},
    };
    GameObject* other = GameObject::Create("Other");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        input->Blocked = c.blocked;
        input->Exception = c.exceptionOnOther  ? other->GetTransform()
                           : c.exceptionOnSelf ? button->GetTransform()
                                               : nullptr;
        // An acting case hides the hint and raises the count, so both are reset for each row. The
        // sound list cannot be reset here, so its length is remembered and the growth is compared.
        hint->SetActive(true);
        clicks = 0;
        size_t heard = sounds->Requested().size();
        MoveTo({0, 0});
        EXPECT_EQ(Scale().x, c.acts ? 2.2f : 2.0f);
        ClickAt({0, 0});
        EXPECT_EQ(clicks, c.acts ? 1 : 0);
        EXPECT_EQ(hint->ActiveSelf(), !c.acts);
        EXPECT_EQ(sounds->Requested().size(), heard + 2); // "hover" and "click" either way
        // Leaving always restores the size and the idle look.
        input->Blocked = true;
        // The pointer leaves while input is blocked, which proves that shrinking back does not
        // pass through the check that stops growing. It also leaves the button at rest for the
        // next row.
        MoveTo({300, 0});
        EXPECT_EQ(Scale(), (Vector3{2, 2, 1}));
        EXPECT_EQ(Look(), "idle");
    }
}

TEST_F(ButtonExtendedTest, ADisabledHoveredButtonComesBackAtItsInitialSize)
{
    MoveTo({0, 0});
    ASSERT_EQ(Scale().x, 2.2f);
    // The button is switched off while still grown. The size must be back right away, with no
    // engine step and no pointer leaving.
    button->GetGameObject()->SetActive(false);
    EXPECT_EQ(Scale(), (Vector3{2, 2, 1}));
    button->SetInter(false);
    EXPECT_FALSE(button->Inter());
}

TEST_F(ButtonExtendedTest, MissingSoundLookAndHiddenObjectSkipOnlyTheirStep)
{
    // With all three optional references cleared, the click must still reach its listener and the
    // hover must still grow the button from 2 to 2.2.
    button->SoundHelper = nullptr;
    button->SkeletonGraphic = nullptr;
    button->ToDisableOnClick = nullptr;
    MoveTo({0, 0});
    ClickAt({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Scale().x, 2.2f);
}

// Adds nothing to the base and just gives these tests a suite name of their own. The later unnamed
// namespace in the same source is the same namespace, so its test can use this class too.
class HoverHelpersTest : public MenuFixture
{
};

TEST_F(HoverHelpersTest, LightnessChangesOnlyTheImagesOwnMaterial)
{
    auto shared = engine::Material::Create(std::make_shared<engine::Shader>("UI/Lightness"), "Lightness");
    shared->SetFloat("_LightnessMod", 1.0f);
    GameObject* o = Element("Tile");
    auto* image = o->GetComponent<engine::Image>();
    auto* light = o->AddComponent<UILightnessOnHover>();
    light->Image = image;
    light->BaseMaterial = shared;
    light->LightnessOnHover = 1.6f;
    // The component replaces the image's material during this step. Before it the image would not
    // yet hold a separate copy, and the comparison with the shared one would fail.
    E().Step();
    ASSERT_TRUE(image->material());
    ASSERT_NE(image->material(), shared);
    MoveTo({0, 0});
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_LightnessMod"), 1.6f);
    // The shared material must keep 1.0, or hovering one tile would change the look of every image
    // that uses it.
    EXPECT_FLOAT_EQ(shared->GetFloat("_LightnessMod"), 1.0f);
    MoveTo({300, 0});
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_LightnessMod"), 1.0f);
}

// A menu button whose growth takes 0.5 s on a linear curve, to double size.
class MainMenuButtonTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameObject* o = Element("Play");
        button = o->AddComponent<MainMenuButton>();
        button->SizeMultiplication = 2.0f;
        button->MultiplicationTime = 0.5f;
        // On this straight curve the scale is 1 plus the timer's share of MultiplicationTime,
        // which makes the expected sizes easy to work out.
        button->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        button->SoundHelper = Sounds("MenuSounds", {"hover", "click"});
        label = Label("Label", o, "Play");
        button->ConnectedText = label;
        E().Step();
    }
    float Scale() const { return button->GetTransform()->localScale().x; }
    MainMenuButton* button = nullptr;
    engine::Text* label = nullptr;
};

// With the time scale at 0 the button must still grow. After 0.25 of 0.5 seconds it is halfway, at
// 1.5, and later it stays at 2.
TEST_F(MainMenuButtonTest, GrowsOverItsTimeOnUnscaledTimeAndShrinksBack)
{
    engine::Time::SetTimeScale(0.0f);
    MoveTo({0, 0});
    E().AdvanceTime(0.25);
    EXPECT_NEAR(Scale(), 1.5f, 0.05f);
    E().AdvanceTime(0.5);
    EXPECT_NEAR(Scale(), 2.0f, 0.05f);
    float grown = button->GrowthTimer();
    // The clock has advanced 0.75 seconds in all, so a value below 0.6 shows that the timer stops
    // near the growth time instead of running on.
    EXPECT_LT(grown, 0.6f);
    MoveTo({300, 0});
    E().AdvanceTime(1.0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(button->GrowthTimer(), 0.0f);
    EXPECT_EQ(button->SoundHelper->Requested(), (std::vector<std::string>{"hover"}));
}

TEST_F(MainMenuButtonTest, AGrowthLongerThanOneSecondHoldsItsTimerAtOne)
{
    button->MultiplicationTime = 2.0f; // the timer stops at 1: half the growth, for good
    MoveTo({0, 0});
    E().AdvanceTime(3.0);
    EXPECT_FLOAT_EQ(button->GrowthTimer(), 1.0f);
    // A timer held at 1 out of 2 seconds gives half the curve, so the scale is 1 + 0.5 * (2 - 1) =
    // 1.5, even after 3 seconds.
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
}

TEST_F(MainMenuButtonTest, ResetScaleAndDisableRestoreTheRestingLook)
{
    MoveTo({0, 0});
    E().AdvanceTime(0.3);
    button->ResetScale();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(button->GrowthTimer(), 0.0f);

    // Colour and outline are moved away from their resting values first, so that the checks after
    // disabling can only pass if both are restored.
    label->SetColor({1, 0, 0, 1});
    label->SetOutlineWidth(0.3f);
    // The lambda is called on the spot to build a colour block in which only the normal colour
    // differs from the defaults. That is the colour the label must return to.
    button->SetColors(
        []
        {
            engine::ColorBlock c;
            c.normalColor = {0.2f, 0.4f, 0.6f, 1};
            return c;
        }());
    button->SetEnabled(false);
    EXPECT_EQ(label->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FLOAT_EQ(label->outlineWidth(), 0.0f);
}

// No engine step runs between adding the component and the reset, so the button has no recorded
// size to go back to and must leave the scale of 3 alone.
TEST_F(MainMenuButtonTest, ResetScaleBeforeTheFirstFrameDoesNothing)
{
    GameObject* o = Element("Late");
    o->GetTransform()->SetLocalScale({3, 3, 1});
    auto* late = o->AddComponent<MainMenuButton>();
    late->ResetScale();
    EXPECT_FLOAT_EQ(o->GetTransform()->localScale().x, 3.0f);
}

} // namespace

namespace
{

TEST_F(HoverHelpersTest, AKeyPlaysItsClickedStateFromTheStartOnEveryClick)
{
    GameObject* o = Element("Key");
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Find("KeyButton"));
    auto* key = o->AddComponent<KeyClickListener>();
    key->Animator = animator;
    E().Step();
    ClickAt({0, 0});
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Clicked"));
    // Moves the state away from its beginning. Without this, a time of 0 after the second click
    // would not prove that the animation restarted.
    animator->Update(0.1f);
    key->OnCick();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

} // namespace
