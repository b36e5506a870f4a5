/*
 * Runs one routine from Start that turns the underlay on, waits, raises the text's alpha to 1,
 * holds it there and lowers it to 0. OnDisable turns the underlay off again, whatever point the
 * routine has reached.
 */
#include "frontend/cutscenes/SubtitleFade.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/TextUnderlay.h"

ENGINE_DEFINE_CLASS(SubtitleFade, "SubtitleFade")
{
    builder.Field("text", &SubtitleFade::text);
    builder.Field("start", &SubtitleFade::start);
    builder.Field("speed", &SubtitleFade::speed);
    builder.Field("time", &SubtitleFade::time);
}

void SubtitleFade::Start() { StartRoutine("Fade", Fade()); }

void SubtitleFade::OnDisable() { TextUnderlay::Set(text.Get(), false); }

engine::Routine SubtitleFade::Fade()
{
    TextUnderlay::Set(text.Get(), true);
    engine::Text* field = text.Get();
    if (!field)
        co_return;
    // Both ends keep the text's own red, green and blue, so only the alpha moves.
    const engine::Color faint = field->color().WithAlpha(0.0f);
    const engine::Color full = field->color().WithAlpha(1.0f);
    float progress = 0.0f;
    co_await engine::WaitForSeconds(start);

    // Fade in, hold, fade out; each fade runs until the colour has reached its end.
    for (engine::Text* t = text.Get(); t && t->color() != full; t = text.Get())
    {
        // With speed 2 and frames of 0.1 seconds, progress grows by 0.2 a frame and the fade takes
        // about five frames. Clamping makes the last step land on the end colour, which is what
        // ends the loop.
        progress += speed * engine::Time::deltaTime();
        t->SetColor(engine::Color::Lerp(faint, full, engine::Mathf::Clamp01(progress)));
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(time);
    progress = 0.0f;
    for (engine::Text* t = text.Get(); t && t->color() != faint; t = text.Get())
    {
        progress += speed * engine::Time::deltaTime();
        t->SetColor(engine::Color::Lerp(full, faint, engine::Mathf::Clamp01(progress)));
        co_await engine::NextFrame();
    }
}
