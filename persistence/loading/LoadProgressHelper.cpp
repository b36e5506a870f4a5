/*
 * Runs the loading screen as one routine of three stages: fade in, wait until the target's load
 * has its data, then hold briefly and fade out. The stages share only the alpha, which is set on
 * the picture and the text together. The load is read from LoadManager's LoadingProgress, and its
 * activation is released here only after the fade out has ended.
 */
#include "persistence/loading/LoadProgressHelper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/widgets/Text.h"
#include "persistence/loading/LoadManager.h"

namespace
{
// What the target's held load shows once its data is in; it rises no further until activation.
constexpr float kHeldProgress = 0.9f;
// The loading screen stays this long after the load is ready, so that it never merely flashes.
constexpr double kHoldSeconds = 0.5;
} // namespace

ENGINE_DEFINE_CLASS(LoadProgressHelper, "LoadProgressHelper")
{
    builder.Field("LoaderRender", &LoadProgressHelper::LoaderRender);
    builder.Field("HeadphonesText", &LoadProgressHelper::HeadphonesText);
    builder.Field("AppearTime", &LoadProgressHelper::AppearTime);
}

void LoadProgressHelper::Start() { StartRoutine(Run()); }

engine::Routine LoadProgressHelper::Run()
{
    co_await StartRoutine("Appear", Appear());
    co_await StartRoutine("Await", Await());
    co_await StartRoutine("Dissappear", Dissappear());
}

engine::Routine LoadProgressHelper::Appear()
{
    co_await engine::WaitForEndOfFrame{};
    float t = 0.0f;
    while (t < AppearTime)
    {
        // With AppearTime 0.2 and frames of 0.08 s the quotient runs 0.4, 0.8, 1.2, and SetAlpha
        // clamps the last to 1. An AppearTime of zero skips the loop, so it is never a divisor.
        t += engine::Time::deltaTime();
        SetAlpha(t / AppearTime);
        co_await engine::NextFrame{};
    }
    SetAlpha(1.0f);
}

engine::Routine LoadProgressHelper::Await()
{
    co_await engine::WaitUntil([] {
        // Read anew on each check, because the pointer is null until the target's load has begun.
        const auto& load = LoadManager::Instance()->LoadingProgress;
        return load && load->progress() >= kHeldProgress;
    });
}

engine::Routine LoadProgressHelper::Dissappear()
{
    co_await engine::WaitForSeconds(kHoldSeconds);
    float t = 0.0f;
    while (t < AppearTime)
    {
        co_await engine::WaitForEndOfFrame{};
        t += engine::Time::deltaTime();
        SetAlpha(1.0f - t / AppearTime);
    }
    SetAlpha(0.0f);
    if (const auto& load = LoadManager::Instance()->LoadingProgress)
    {
        load->allowSceneActivation = true;
        LoadManager::ReleasePointer();
    }
}

void LoadProgressHelper::SetAlpha(float alpha)
{
    engine::Color white = engine::Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
    if (engine::SpriteRenderer* picture = LoaderRender.Get())
        picture->SetColor(white);
    if (engine::Text* text = HeadphonesText.Get())
        text->SetColor(white);
}
