#pragma once
// The cube head wears a glove: its idle, walk, turn and reading animations change (combined with
// the whistle's when both are on).

#include "core/effects/Effect.h"

class GloveEffect : public Effect
{
    ENGINE_CLASS(GloveEffect, Effect)

public:
    GloveEffect() { TypeOfEffect = ::EffectType::Glove; }

    void OnAdded() override;
    void End() override;
    void OnHardReset() override;
};
