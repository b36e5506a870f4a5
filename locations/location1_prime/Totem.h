#pragma once
// The talking totem: the girl talks with it through its speech bubble; the cube head only thinks
// and may try again a little later.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class Totem : public InteractableObject
{
    ENGINE_CLASS(Totem, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    // The resting state: the glow loops and the dialogue may be skipped.
    void PlayLoop();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SpeechBubble> Bubble;

private:
    bool BubbleShows() const;
    void BubbleEnds();
    engine::Routine CubeDelay();

    uint64_t _skipToken = 0;
    uint64_t _endToken = 0;
};

} // namespace Location1_
