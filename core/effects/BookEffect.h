#pragma once
// The cube head reads a book: a reading animation, then a lasting visual around the player that
// plays its buff loop until the effect ends and its debuff loop has run once.

#include "core/effects/Effect.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SkeletonAnimation;
}

class BookEffect : public Effect
{
    ENGINE_CLASS(BookEffect, Effect)

public:
    BookEffect() { TypeOfEffect = ::EffectType::Book; }

    engine::Handle<engine::GameObject> EffectVisual;
    engine::Handle<engine::SkeletonAnimation> Animator;

    void OnAdded() override;
    void End() override;
    void OnHardReset() override;
    void OnDestroy() override;

private:
    engine::Routine ShowVisual();
    void PlayDebuff();
    void Unsubscribe();

    engine::Event<>::Token _completion = 0;
};
