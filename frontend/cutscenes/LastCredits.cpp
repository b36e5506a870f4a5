/*
 * Plays the credits music and moves the roll upwards until it reaches its limit, then fades the
 * cover. Start decides whether the roll happens at all, by the presence of a Destroyer marker.
 * Update then moves the roll, and _stop hands control over to the Unfade routine, which ends by
 * switching the object off.
 */
#include "frontend/cutscenes/LastCredits.h"

#include "core/audio/SoundHelperObject.h"
#include "core/visuals/Destroyer.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/widgets/Image.h"
#include "frontend/cutscenes/TextUnderlay.h"

ENGINE_DEFINE_CLASS(LastCredits, "LastCredits")
{
    builder.Field("Materials", &LastCredits::Materials);
    builder.Field("MaxY", &LastCredits::MaxY);
    builder.Field("Transform", &LastCredits::Transform);
    builder.Field("Speed", &LastCredits::Speed);
    builder.Private("_stop", &LastCredits::_stop);
    builder.Field("FadeImage", &LastCredits::FadeImage);
    builder.Field("SoundHelper", &LastCredits::SoundHelper);
}

namespace
{
const char* const kMusic = "music";
constexpr float kMusicFadeWithRoll = 2.0f;
constexpr float kMusicFadeWithout = 0.2f;
} // namespace

void LastCredits::Start()
{
    engine::Cursor::SetVisible(true);
    for (const auto& material : Materials)
        if (material)
            material->DisableKeyword(TextUnderlay::kKeyword);
    // The music loop starts in both cases; the marker only decides how long its volume takes to
    // reach full and whether the object stays on.
    SoundHelperObject* sound = SoundHelper.Get();
    if (sound)
        sound->OnSoundLoopEvent(kMusic, true);
    if (Destroyer* marker = Destroyer::Instance())
    {
        if (sound)
            sound->SetRelativeVolume(kMusic, 1.0f, kMusicFadeWithRoll);
        // Removing the marker uses up this run, so a later Start that finds no marker takes the
        // other branch.
        engine::Engine::Destroy(marker->GetGameObject());
        return;
    }
    if (sound)
        sound->SetRelativeVolume(kMusic, 1.0f, kMusicFadeWithout);
    GetGameObject()->SetActive(false);
}

void LastCredits::Update()
{
    if (_stop)
        return;
    engine::RectTransform* roll = Transform.Get();
    if (!roll)
        return;
    engine::Vector2 p = roll->anchoredPosition();
    // Scaling by the frame time makes the pace independent of the frame rate: at Speed 50, a frame
    // of 0.02 seconds adds 1 unit.
    p.y += Speed * engine::Time::deltaTime();
    roll->SetAnchoredPosition(p);
    if (p.y >= MaxY)
    {
        // Set before the routine starts, so the next Update returns early and Unfade is started
        // only once.
        _stop = true;
        StartRoutine(Unfade());
    }
}

engine::Routine LastCredits::Unfade()
{
    // Alpha falls by the elapsed game time, so the fade lasts about a second: after 0.25 seconds
    // the cover is at 0.75.
    float progress = 1.0f;
    while (progress > 0.0f)
    {
        progress -= engine::Time::deltaTime();
        if (engine::Image* cover = FadeImage.Get())
            cover->SetColor(engine::Color::Black().WithAlpha(progress));
        co_await engine::NextFrame();
    }
    GetGameObject()->SetActive(false);
}
