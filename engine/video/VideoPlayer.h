#pragma once
// Plays a video clip into a render texture (shown, for example, by a raw image).
//
// Preparing opens the clip on the video output; it finishes in a later frame, with the
// `prepareCompleted` notice (the first frame is then drawn into the target). Play() on a player that
// is not prepared prepares it first and starts once it is ready; Pause() likewise, and the video is
// then held at its first frame. Pause keeps the time, and Play resumes from there. At the clip's end
// `loopPointReached` is raised: a looping player goes on from the start, another one stops
// (isPlaying() turns false; Play() then starts over). Stop() rewinds and closes the clip, so it must
// be prepared again. Time runs on the game's clock (scaled, or unscaled with UnscaledGameTime) and
// moves on in the late phase of each frame. Enabling the player (its object becoming active) plays
// it when playOnAwake is set; disabling it stops it, and an inactive player neither prepares nor
// plays (one warning line).
//
// Scene data fields: "clip" (name), "playOnAwake", "isLooping", "playbackSpeed", "timeUpdateMode",
// "audioSource" (the sound source whose volume the soundtrack follows).

#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoOutput.h"

namespace engine
{

class AudioSource;
class RenderTexture;

enum class VideoTimeUpdateMode : int32_t
{
    GameTime,
    UnscaledGameTime,
};
ENGINE_ENUM(VideoTimeUpdateMode, "Engine.VideoTimeUpdateMode", GameTime, UnscaledGameTime)

class VideoPlayer : public Component
{
    ENGINE_CLASS(VideoPlayer, Component)

public:
    const std::shared_ptr<VideoClip>& clip() const { return _clip; }
    // A different clip stops the player.
    void SetClip(std::shared_ptr<VideoClip> clip);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    bool isLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float playbackSpeed() const { return _playbackSpeed; }
    void SetPlaybackSpeed(float speed) { _playbackSpeed = speed < 0.0f ? 0.0f : speed; }
    // The sound source whose volume and mute the soundtrack follows (with the listener's volume);
    // none: the soundtrack plays at the listener's volume.
    AudioSource* audioSource() const;
    void SetAudioSource(AudioSource* source);
    VideoTimeUpdateMode timeUpdateMode() const { return _timeUpdateMode; }
    void SetTimeUpdateMode(VideoTimeUpdateMode mode) { _timeUpdateMode = mode; }

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return _state == State::Prepared; }
    bool isPreparing() const { return _state == State::Preparing; }
    // Prepared, started and not paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused && (_playing || _playRequested); }

    // Seconds into the clip. Writing clamps into the clip and shows that frame.
    double time() const { return _time; }
    void SetTime(double seconds);
    int64_t frame() const;
    void SetFrame(int64_t frame);
    uint64_t frameCount() const { return _clip ? _clip->frameCount() : 0; }
    double length() const { return _clip ? _clip->length() : 0.0; }

    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> started;
    // The clip reached its end (every pass of a loop).
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    // ---- video system use ----
    void OnEnable() override;
    void OnDisable() override;
    void Tick(VideoOutput& output, double gameDelta, double unscaledDelta);
    // Opens the clip again on a new output, keeping the playback state.
    void Reopen(VideoOutput& output);

private:
    enum class State
    {
        Idle,
        Preparing,
        Prepared,
    };
    void Fail(const std::string& message);
    void Begin();
    void Draw();

    std::shared_ptr<VideoClip> _clip;
    std::shared_ptr<RenderTexture> _target;
    bool _looping = false;
    bool _playOnAwake = true;
    float _playbackSpeed = 1.0f;
    VideoTimeUpdateMode _timeUpdateMode = VideoTimeUpdateMode::GameTime;
    Handle<AudioSource> _audioSource;

    State _state = State::Idle;
    VideoOutput::StreamId _stream = 0;
    bool _playRequested = false;
    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
};

} // namespace engine
