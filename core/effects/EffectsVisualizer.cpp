/*
 * Pairs slot i of the images with effect i of the pool each frame, so an icon moves up a slot when
 * an earlier effect leaves. Effects beyond the last icon are not shown.
 */
#include "core/effects/EffectsVisualizer.h"

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/Image.h"

ENGINE_DEFINE_CLASS(EffectsVisualizer, "EffectsVisualizer")
{
    builder.Field("IconImages", &EffectsVisualizer::IconImages);
    builder.Field("LengthImages", &EffectsVisualizer::LengthImages);
    builder.Field("EffectsPool", &EffectsVisualizer::EffectsPool);
}

void EffectsVisualizer::Update()
{
    ::EffectsPool* pool = EffectsPool.Get();
    for (size_t i = 0; i < IconImages.Length(); ++i)
    {
        engine::Image* icon = IconImages[i].Get();
        engine::Image* bar = i < LengthImages.Length() ? LengthImages[i].Get() : nullptr;
        Effect* effect = pool && pool->Effects && i < pool->Effects.Count() ? pool->Effects[i].Get() : nullptr;
        if (icon)
            icon->SetEnabled(effect != nullptr);
        if (bar)
            bar->SetEnabled(effect != nullptr);
        if (!effect)
            continue;
        if (icon)
            icon->SetSprite(effect->Icon);
        // At 3 seconds of 12 the bar is 1 - 3/12 = 0.75 full. A length of zero gives an empty bar
        // instead of a division by zero.
        if (bar)
            bar->SetFillAmount(effect->EffectLast > 0.0f ? 1.0f - effect->EffectDuration / effect->EffectLast : 0.0f);
    }
}
