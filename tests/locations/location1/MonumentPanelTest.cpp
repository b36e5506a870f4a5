/*
 * Checks the controls of the monument's panel: the power slider, the angle arrow and the fire
 * button, each wired to a real monument. Pointer handlers are called by hand while the scripted
 * input supplies the pointer's place, and stepping frames lets the knob glide or the barrel turn.
 * Results are read both on the control and on the monument, since the slider sets its power and
 * the arrow follows its angle. While the panel is marked as moving, slider and arrow must not
 * respond.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/widgets/Image.h"
#include "locations/location1/Monument.h"
#include "locations/location1/MonumentArrowAngle.h"
#include "locations/location1/MonumentButton.h"
#include "locations/location1/MonumentFakedAnimation.h"
#include "locations/location1/MonumentSliderPower.h"
#include "locations/location1/MonumentSliderPowerBack.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;

namespace
{

class MonumentPanelTest : public MachinesFixture
{
protected:
    void SetUp() override
    {
        MachinesFixture::SetUp();
        monument = AddInteractable<location1::Monument>("Monument", 1, 0.5f);
        // In degrees a second; the waiting times in the arrow test follow from it.
        monument->RotationSpeed = 30.0f;
        E().Step();
    }
    // A slider whose handles stand at x 0 and x 2, the knob at x 1.8.
    location1::MonumentSliderPower* Slider()
    {
        auto* slider = GameObject::Create("Slider")->AddComponent<location1::MonumentSliderPower>();
        slider->Monument = monument;
        slider->MinXHandle = GameObject::Create("Min")->GetTransform();
        slider->MaxXHandle = GameObject::Create("Max")->GetTransform();
        slider->MaxXHandle->SetPosition({2, 0, 0});
        slider->Transform = GameObject::Create("Knob")->GetTransform();
        slider->Transform->SetPosition({1.8f, 3, 0});
        slider->BackImage = GameObject::Create("Bar")->AddComponent<engine::Image>();
        E().Step();
        return slider;
    }

    location1::Monument* monument = nullptr;
    // Passed unchanged to all the handlers; the place they act on comes from the scripted pointer.
    engine::PointerEventData event;
};

TEST_F(MonumentPanelTest, TheFirstShowingCentresTheKnobAtHalfPower)
{
    auto* slider = Slider();
    slider->Setup();
    // The middle of the handles is (0 + 2) / 2 = 1, and its share of the range, 1 / 2, is the
    // power and the bar's fill.
    EXPECT_FLOAT_EQ(slider->Transform->position().x, 1.0f);
    EXPECT_FLOAT_EQ(slider->Transform->position().y, 3.0f);
    EXPECT_FLOAT_EQ(slider->Position(), 0.5f);
    EXPECT_FLOAT_EQ(monument->Power(), 0.5f);
    EXPECT_FLOAT_EQ(slider->BackImage->fillAmount(), 0.5f);
}

TEST_F(MonumentPanelTest, TheKnobGlidesThreeUnitsASecondAndDrawsTheBarJustShort)
{
    auto* slider = Slider();
    slider->Setup();
    slider->Transform->SetPosition({0.5f, 3, 0});
    // No camera: the pointer's pixels are world units.
    engine::InputSystem::Get().Scripted().MovePointer({2.0f, 0.0f});
    E().Step();
    slider->OnPointerDown(event);
    Seconds(0.25f);
    // 0.25 s at 3 units a second is 0.75, so the knob goes from 0.5 to 1.25. The tolerance of 0.06
    // equals 0.02 s of gliding.
    EXPECT_NEAR(slider->Transform->position().x, 1.25f, 0.06f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(slider->Transform->position().x, 2.0f);
    EXPECT_FLOAT_EQ(monument->Power(), 1.0f);
    // At the far end the power is a full 1 but the bar is held at 0.99; at half power both are
    // 0.5.
    EXPECT_FLOAT_EQ(slider->BackImage->fillAmount(), 0.99f);
}

TEST_F(MonumentPanelTest, LeavingTheSliderAreaStopsNewTargetsButNotARunningGlide)
{
    auto* slider = Slider();
    auto* back = GameObject::Create("SliderArea")->AddComponent<location1::MonumentSliderPowerBack>();
    back->Power = slider;
    engine::InputSystem::Get().Scripted().MovePointer({0.0f, 0.0f});
    E().Step();
    back->OnPointerDown(event);
    back->OnPointerExit(event);
    // The press at 0 has already set the target. Had the exit not ended the following, the knob
    // would now turn towards 2; instead it finishes its way from 1.8 to 0, which takes 0.6 s.
    engine::InputSystem::Get().Scripted().MovePointer({2.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(slider->Transform->position().x, 0.0f);
    EXPECT_FLOAT_EQ(monument->Power(), 0.0f);
}

TEST_F(MonumentPanelTest, WhileThePanelSlidesTheArrowAndTheSliderIgnoreThePlayer)
{
    auto* slider = Slider();
    auto* faded = GameObject::Create("Panel")->AddComponent<location1::MonumentFakedAnimation>();
    // Set by hand, with no slide running, so the controls stay locked for the whole test.
    faded->Moving = true;
    slider->MonumentFakedAnimation = faded;
    auto* arrow = GameObject::Create("Arrow")->AddComponent<location1::MonumentArrowAngle>();
    arrow->Monument = monument;
    arrow->MonumentFakedAnimation = faded;
    arrow->Transform = arrow->GetTransform();
    E().Step();
    // A place that would matter to both: left of the slider's lower end and a valid aim of 45
    // degrees for the arrow.
    engine::InputSystem::Get().Scripted().MovePointer({-5.0f, 5.0f});
    E().Step();
    slider->OnPointerDown(event);
    arrow->OnPointerDown(event);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(slider->Transform->position().x, 1.8f);
    EXPECT_FALSE(monument->Angling());
}

TEST_F(MonumentPanelTest, TheArrowStartsAtFortyAndMirrorsTheTurningBarrel)
{
    auto* arrow = GameObject::Create("Arrow");
    // The rotation is set before the component is added, because the monument takes its starting
    // angle from it.
    arrow->GetTransform()->SetLocalEulerAngles({0, 0, 40});
    auto* angle = arrow->AddComponent<location1::MonumentArrowAngle>();
    angle->Monument = monument;
    angle->Transform = arrow->GetTransform();
    E().Step();
    EXPECT_FLOAT_EQ(monument->CurrentAngle(), 40.0f);
    EXPECT_NEAR(arrow->GetTransform()->localEulerAngles().z, 40.0f, 1e-3f);
    // Aim straight up from the pivot at the origin.
    engine::InputSystem::Get().Scripted().MovePointer({0.0f, 5.0f});
    E().Step();
    angle->OnPointerDown(event);
    // 0.7 s at 30 degrees a second is 21 degrees, which brings 40 to about 20 within the
    // tolerance.
    Seconds(0.7f);
    EXPECT_NEAR(monument->CurrentAngle(), 20.0f, 1.0f);
    EXPECT_NEAR(arrow->GetTransform()->localEulerAngles().z, monument->CurrentAngle(), 0.6f);
    Seconds(1.0f);
    EXPECT_FALSE(monument->Angling());
    float z = arrow->GetTransform()->localEulerAngles().z;
    // The angle may settle a hair below zero and then reads as nearly 360, so the distance to zero
    // is measured from both sides.
    EXPECT_LT(std::min(z, 360.0f - z), 0.01f);
}

TEST_F(MonumentPanelTest, TheFireButtonLightsAndFiresOnlyWhenAShotIsPossible)
{
    auto* button = GameObject::Create("Fire");
    auto* image = button->AddComponent<engine::Image>();
    auto* fire = button->AddComponent<location1::MonumentButton>();
    fire->Monument = monument;
    fire->Image = image;
    fire->ImageMaterial = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"), "Button");
    int shots = 0;
    fire->OnClick.AddListener([&] { ++shots; });
    E().Step();
    ASSERT_NE(image->material(), fire->ImageMaterial) << "each button lights its own copy";

    // A new monument also has to wait out the pause of half a second before its first shot.
    Seconds(0.6f);
    fire->OnPointerEnter(event);
    Seconds(0.3f);
    EXPECT_TRUE(fire->Lighted());
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_LightnessMod"), 1.15f);
    fire->OnPointerClick(event);
    EXPECT_EQ(shots, 1);
    // The click listener merely counts, so the shot that starts the pause is fired directly.
    monument->Shoot();
    fire->OnPointerClick(event);
    EXPECT_EQ(shots, 1) << "within the shot pause a click does nothing";
    Seconds(0.3f);
    // Only 0.3 s of the pause have passed and the pointer has not left the button, so the light
    // goes out because no shot is possible.
    EXPECT_FALSE(fire->Lighted());
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_LightnessMod"), 1.0f);
}

} // namespace
