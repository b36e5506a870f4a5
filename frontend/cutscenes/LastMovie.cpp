/*
 * Drives the ending as a chain in which each stage starts the next: animation event, video,
 * dialogue, rest of the video, menu. MovieRoutine covers the part up to the dialogue,
 * OnDialogueEnd resumes playback, and LastRoutine waits for the video to finish. Two subscriptions
 * link the stages, and their tokens are kept so that each can be removed once used or when the
 * component is destroyed. Where the animation or the dialogue is missing, the chain skips that
 * stage, so the ending still goes on.
 */
#include "frontend/cutscenes/LastMovie.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/SceneChange.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "frontend/cutscenes/TextUnderlay.h"

ENGINE_DEFINE_CLASS(LastMovie, "LastMovie")
{
    builder.Field("Animator", &LastMovie::Animator);
    builder.Field("MovieGO", &LastMovie::MovieGO);
    builder.Field("ToDisable", &LastMovie::ToDisable);
    builder.Field("Movie", &LastMovie::Movie);
    builder.Field("LastBubble", &LastMovie::LastBubble);
    builder.Field("BubbleSound", &LastMovie::BubbleSound);
    builder.Field("ToChangeMat", &LastMovie::ToChangeMat);
}

namespace
{
const char* const kAnimation = "animation";
// Seconds into the video at which the last dialogue opens.
constexpr float kDialogueAt = 103.1f;
const char* const kVideoSound = "2";
const char* const kDialogueLoop = "1";
const char* const kMenuScene = "MainMenu";
} // namespace

void LastMovie::Start()
{
    engine::SkeletonComponent* skeleton = Animator.Get();
    if (!skeleton)
    {
        engine::Log::Error("LastMovie: no ending animation; the video starts at once");
        StartRoutine(MovieRoutine());
        return;
    }
    skeleton->GetGameObject()->SetActive(true);
    engine::AnimationState* state = skeleton->GetAnimationState();
    if (!state)
    {
        engine::Log::Error("LastMovie: the ending animation has no skeleton data; the video starts at once");
        StartRoutine(MovieRoutine());
        return;
    }
    // Played once on track 0, without looping. The handler below accepts whichever event comes
    // first, without looking at its name.
    state->SetAnimation(0, kAnimation, false);
    // The callback holds a handle rather than a bare this, since the animation state may outlive
    // this component.
    _eventToken = state->OnEvent.Add([self = engine::Handle<LastMovie>(this)](engine::TrackEntry*,
                                                                              const engine::SkeletonEvent&) {
        LastMovie* movie = self.Get();
        // Only the first event may start the video; a second MovieRoutine would restart the sound
        // and open the dialogue twice.
        if (!movie || movie->_movieStarted)
            return;
        movie->StopListening();
        movie->StartRoutine(movie->MovieRoutine());
    });
}

void LastMovie::OnDestroy()
{
    // Both events belong to other objects, so the subscriptions have to be taken back here.
    StopListening();
    if (SpeechBubbleBig* bubble = LastBubble.Get())
        bubble->OnEnd.Remove(_endToken);
}

void LastMovie::StopListening()
{
    if (engine::SkeletonComponent* skeleton = Animator.Get())
        if (engine::AnimationState* state = skeleton->GetAnimationState())
            state->OnEvent.Remove(_eventToken);
}

engine::Routine LastMovie::MovieRoutine()
{
    _movieStarted = true;
    if (engine::Image* image = ToDisable.Get())
        image->SetEnabled(false);
    if (engine::GameObject* movie = MovieGO.Get())
        movie->SetActive(true);
    if (SoundHelperObject* sound = BubbleSound.Get())
        sound->OnSoundEvent(kVideoSound);
    // The wait counts from the start of this routine; the video's own position is not read.
    co_await engine::WaitForSeconds(kDialogueAt);

    if (engine::VideoPlayer* video = Movie.Get())
        video->Pause();
    if (SoundHelperObject* sound = BubbleSound.Get())
    {
        sound->OnSoundLoopEvent(kDialogueLoop, true);
        sound->OnSoundPauseEvent(kVideoSound);
    }
    TextUnderlay::Set(ToChangeMat.Get(), false);
    SpeechBubbleBig* bubble = LastBubble.Get();
    if (!bubble)
    {
        engine::Log::Error("LastMovie: no last dialogue; the video goes on");
        // Called directly in place of the bubble's event, so the paused video and sound resume and
        // the menu is still reached.
        OnDialogueEnd();
        co_return;
    }
    // The bubble raises OnEnd when it is switched off, so subscribing right after switching it on
    // is early enough to catch the end.
    bubble->GetGameObject()->SetActive(true);
    _endToken = bubble->OnEnd.Add([self = engine::Handle<LastMovie>(this)] {
        if (LastMovie* movie = self.Get())
            movie->OnDialogueEnd();
    });
}

void LastMovie::OnDialogueEnd()
{
    // Removed first, because the bubble raises OnEnd at every switch-off, and a second call would
    // start another LastRoutine.
    if (SpeechBubbleBig* bubble = LastBubble.Get())
        bubble->OnEnd.Remove(_endToken);
    if (SoundHelperObject* sound = BubbleSound.Get())
        sound->OnSoundLoopEvent(kDialogueLoop, false);
    if (engine::VideoPlayer* video = Movie.Get())
        video->Play();
    if (SoundHelperObject* sound = BubbleSound.Get())
        sound->OnSoundUnpauseEvent(kVideoSound);
    // The bubble calls in here before it restores the time scale, so the routine started now waits
    // by frames and not by seconds.
    StartRoutine(LastRoutine());
}

engine::Routine LastMovie::LastRoutine()
{
    // Gives the Play call a frame to take effect; a player not yet reported as playing would look
    // like a finished video.
    co_await engine::NextFrame();
    // Checked every frame whatever the time scale: only the video's end leads on.
    while (true)
    {
        engine::VideoPlayer* video = Movie.Get();
        // A missing player counts as a finished video, so the menu opens instead of the loop
        // running for ever.
        if (!video || !video->isPlaying())
            break;
        co_await engine::NextFrame();
    }
    SceneChange::Load(kMenuScene, true);
}
