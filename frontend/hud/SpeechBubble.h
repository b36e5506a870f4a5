#pragma once
// A story bubble over the player, drawn by the interface (not the characters' speech bubbles of
// the core): it shows up, holds the player in a thinking pose while its story animation plays and,
// after the first story, hides itself and lets the player go.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/AnimationState.h"

namespace engine
{
class SkeletonAnimation;
class SpriteRenderer;
} // namespace engine

namespace ui
{

class SpeechBubble : public engine::Behaviour
{
    ENGINE_CLASS(SpeechBubble, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    // The shadow under the bubble, faded in and out.
    engine::Handle<engine::SpriteRenderer> Shadow;
    // The story animation played after "show_up".
    std::string StoryAnimation;

private:
    void OnComplete(engine::TrackEntry* entry);
    void Play(const std::string& animation);
    engine::Routine Appear();
    engine::Routine Disappear();
    void SetShadowAlpha(float alpha);

    engine::Event<engine::TrackEntry*>::Token _completeListener = 0;
};

} // namespace ui
