#pragma once
// The game's ending: a skeletal animation plays until it raises its first event; then the final
// video runs with its sound. At a fixed moment the video and its sound pause for the last dialogue
// (with its own loop under it); when the dialogue ends both go on from where they stopped, and when
// the video is over the main menu opens.

#include <cstdint>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class GameObject;
class Image;
class SkeletonComponent;
class Text;
class VideoPlayer;
} // namespace engine
class SoundHelperObject;
class SpeechBubbleBig;

class LastMovie : public engine::Behaviour
{
    ENGINE_CLASS(LastMovie, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;

    bool MovieStarted() const { return _movieStarted; }

    // ---- designer data ----
    engine::Handle<engine::SkeletonComponent> Animator;
    engine::Handle<engine::GameObject> MovieGO;
    engine::Handle<engine::Image> ToDisable;
    engine::Handle<engine::VideoPlayer> Movie;
    engine::Handle<SpeechBubbleBig> LastBubble;
    engine::Handle<SoundHelperObject> BubbleSound;
    engine::Handle<engine::Text> ToChangeMat;

private:
    void StopListening();
    void OnDialogueEnd();
    engine::Routine MovieRoutine();
    engine::Routine LastRoutine();

    uint64_t _eventToken = 0;
    uint64_t _endToken = 0;
    bool _movieStarted = false;
};
