#pragma once
// The whistle pumps the cube head up: muscled idle, walk, turn, reading and glove animations, and
// muscled footsteps outdoors. A location object adds it and plays the use animation itself.

#include <memory>

#include "core/effects/Effect.h"

namespace engine
{
class AudioClip;
}

class WhistleEffect : public Effect
{
    ENGINE_CLASS(WhistleEffect, Effect)

public:
    WhistleEffect() { TypeOfEffect = ::EffectType::WhistleBigger; }

    void OnAdded() override;
    void End() override;

private:
    // The cube head's usual "step_outdoor1" to "step_outdoor4" clips while the whistle replaces them.
    std::shared_ptr<engine::AudioClip> _step1, _step2, _step3, _step4;
};
