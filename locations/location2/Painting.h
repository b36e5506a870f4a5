#pragma once
// The painting that ends the house: it reacts only while the player hops along its chain of places
// and stands on place 3. Then the indoor half of the outro plays (alarm, flash, dialogue) and the
// screen fades slowly to black before the outdoor half.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class AnMovementMainObject;
class SoundHelperObject;
class SpeechBubbleBig;
namespace engine
{
class Image;
class SkeletonAnimation;
} // namespace engine

namespace location2
{

class OutroHelper1;

class Painting : public InteractableObject
{
    ENGINE_CLASS(Painting, InteractableObject)

public:
    static constexpr int _outro_place = 3;

    void Start() override;
    void OnMouseClick() override;
    void OnDestroy() override;

    // The indoor dialogue has ended.
    void continueScene();

    engine::Handle<engine::GameObject> WindowToEnable;
    engine::Handle<engine::GameObject> WindowToDisable;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SpeechBubbleBig> Bubble;
    engine::Handle<AnMovementMainObject> MoveObject;
    engine::Handle<SoundHelperObject> SecondPartAudio;
    engine::Handle<engine::SkeletonAnimation> JunkleOutro;
    engine::Handle<engine::SkeletonAnimation> AlarmOutro;
    engine::Handle<engine::Image> BlackImg;
    engine::Handle<location2::OutroHelper1> OutroH;

private:
    engine::Routine Outro();
    engine::Routine Alarm();
    engine::Routine Indoor();
    engine::Routine Flash();
    engine::Routine SwitchOutdoors();
    void Sound(const char* name);

    uint64_t _bubbleToken = 0;
    uint64_t _fadeToken = 0;
};

} // namespace location2
