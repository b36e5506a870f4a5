/*
 * Prepares a video and starts everything that belongs to it at one moment. Begin waits out the
 * start delay, creates the render texture, hands it to both the image and the player, and asks the
 * player to prepare. The player's completion event then leads to OnPrepared, which starts
 * playback, lifts the cover, sets the volume and starts the subtitles. Each scene reference is
 * checked before use, so one left unset skips just its own step, except that without a player
 * nothing is started.
 */
#include "frontend/cutscenes/CutsceneStart.h"

#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/RawImage.h"
#include "frontend/cutscenes/StartDelay.h"
#include "frontend/cutscenes/Subtitles.h"

ENGINE_DEFINE_CLASS(CutsceneStart, "CutsceneStart")
{
    builder.Field("VideoPlayerCutscene", &CutsceneStart::VideoPlayerCutscene);
    builder.Field("Image", &CutsceneStart::Image);
    builder.Field("Subtitles", &CutsceneStart::Subtitles);
    builder.Field("AudioSource", &CutsceneStart::AudioSource);
    builder.Field("BlackTintGO", &CutsceneStart::BlackTintGO);
    builder.Private("_appeared", &CutsceneStart::_appeared);
}

namespace
{
constexpr int kTextureWidth = 2560;
constexpr int kTextureHeight = 1440;
} // namespace

void CutsceneStart::Start() { StartRoutine(Begin()); }

engine::Routine CutsceneStart::Begin()
{
    co_await engine::WaitForSeconds(StartDelay::Seconds());
    _renderTexture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight);
    if (engine::RawImage* image = Image.Get())
        image->SetTexture(_renderTexture);
    // Set before the player is checked, so Appeared() turns true even when there is no video to
    // play.
    _appeared = true;
    engine::VideoPlayer* video = VideoPlayerCutscene.Get();
    if (!video)
    {
        engine::Log::Error("CutsceneStart: no video player; the cutscene shows nothing");
        co_return;
    }
    video->SetTargetTexture(_renderTexture);
    // The callback holds a handle rather than a bare pointer, because preparation may finish after
    // this component is gone. It is added before Prepare so that the completion cannot be missed.
    video->prepareCompleted.Add([self = engine::Handle<CutsceneStart>(this)](engine::VideoPlayer*) {
        if (CutsceneStart* c = self.Get())
            c->OnPrepared();
    });
    video->Prepare();
}

void CutsceneStart::OnPrepared()
{
    if (engine::VideoPlayer* video = VideoPlayerCutscene.Get())
        video->Play();
    if (engine::GameObject* cover = BlackTintGO.Get())
        cover->SetActive(false);
    // The volume is read once, at this moment; this class does not follow later changes.
    if (engine::AudioSource* source = AudioSource.Get())
        source->SetVolume(AudioManager::CurrentSoundVolume());
    // The :: picks the class, which the field of the same name hides here.
    if (::Subtitles* subtitles = Subtitles.Get())
        subtitles->StartSubtitles();
}
