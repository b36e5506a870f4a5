/*
 * Plays the end screen in two phases inside one routine: the black image fades in over FadeInTime,
 * then the texts and the button brighten together. Start also blocks the game's input, and nothing
 * in this class unblocks it. ToMenu does not depend on the routine and can run at any point of it.
 */
#include "frontend/cutscenes/DemoReturn.h"

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/routine/Routine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/SceneChange.h"

ENGINE_DEFINE_CLASS(DemoReturn, "DemoReturn")
{
    builder.Field("FadeImage", &DemoReturn::FadeImage);
    builder.Field("Texts", &DemoReturn::Texts);
    builder.Field("Button", &DemoReturn::Button);
    builder.Field("FadeInTime", &DemoReturn::FadeInTime);
    builder.Method("ToMenu", &DemoReturn::ToMenu);
}

namespace
{
constexpr float kTextsAppear = 0.5f;
const char* const kMenuScene = "MainMenu";
} // namespace

void DemoReturn::Start()
{
    StartRoutine(Fade());
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
}

void DemoReturn::ToMenu() { SceneChange::Load(kMenuScene, true); }

engine::Routine DemoReturn::Fade()
{
    float t = 0.0f;
    // With a FadeInTime of 0 the body does not run, so the division below never has a zero
    // divisor.
    while (t < FadeInTime)
    {
        t += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
        // The last step usually overshoots, for example 3.01 of 3 seconds, so the ratio is clamped
        // to 1.
        if (engine::Image* image = FadeImage.Get())
            image->SetColor(engine::Color::Black().WithAlpha(engine::Mathf::Clamp01(t / FadeInTime)));
    }
    t = 0.0f;
    while (t < kTextsAppear)
    {
        // The factor 2 is one over kTextsAppear, so 0.25 seconds gives half alpha; the two values
        // must change together.
        engine::Color white = engine::Color::White().WithAlpha(2.0f * t);
        for (const auto& handle : Texts)
            if (engine::Text* text = handle.Get())
                text->SetColor(white);
        // The handles are looked up again every frame, since the objects may go away between
        // waits.
        if (engine::Image* button = Button.Get())
            button->SetColor(white);
        t += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
    }
}
