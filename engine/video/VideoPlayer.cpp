/*
 * Runs playback as a small state machine: Prepare moves Idle to Preparing, Tick moves that to
 * Prepared once the output is ready, and Stop or Fail goes back to Idle. Beside the state,
 * `_playRequested` remembers a Play or Pause made before the clip was ready, `_playing` says that
 * playback has begun, and `_paused` holds the time still. Tick advances `_time` and hands it to
 * Draw, which sends picture and volume to the output. Events are raised after the state they
 * report is set, because handlers may call back into the player.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoSystem.h"

namespace engine
{

ENGINE_DEFINE_CLASS(VideoPlayer, "Engine.VideoPlayer")
{
    builder.Field("clip", &VideoPlayer::_clip);
    builder.Field("playOnAwake", &VideoPlayer::_playOnAwake);
    builder.Field("isLooping", &VideoPlayer::_looping);
    builder.Field("playbackSpeed", &VideoPlayer::_playbackSpeed);
    builder.Field("timeUpdateMode", &VideoPlayer::_timeUpdateMode);
    builder.Field("audioSource", &VideoPlayer::_audioSource);
    builder.Method("Prepare", &VideoPlayer::Prepare);
    builder.Method("Play", &VideoPlayer::Play);
    builder.Method("Pause", &VideoPlayer::Pause);
    builder.Method("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip)
{
    if (clip == _clip)
        return;
    // The stream is closed while the old clip is still set; the new clip needs its own Prepare or
    // Play.
    Stop();
    _clip = std::move(clip);
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> texture)
{
    // Drawing at once lets a paused video appear on the new texture, since Tick draws nothing
    // while paused.
    _target = std::move(texture);
    if (isPrepared())
        Draw();
}

void VideoPlayer::Prepare()
{
    // A player that is preparing or prepared is left alone, so repeated calls do not open the clip
    // twice.
    if (_state != State::Idle)
        return;
    VideoSystem* system = VideoSystem::Get();
    if (!_clip)
    {
        Fail("no clip to prepare");
        return;
    }
    if (!system)
        return;
    if (!IsActiveAndEnabled())
    {
        Log::Warning(Str("video player on '", Name(), "': cannot prepare '", _clip->Name(), "' while inactive"));
        // Drops the request that Play or Pause has just set; otherwise isPaused() could stay true
        // on a player that never opened its clip.
        _playRequested = false;
        _paused = false;
        return;
    }
    // Ids from NewStream start at 1, so 0 means none yet. The id is kept through Stop and used
    // again.
    if (_stream == 0)
        _stream = system->NewStream();
    system->AddPlayer(this);
    system->Output().Prepare(_stream, *_clip);
    _state = State::Preparing;
}

void VideoPlayer::Play()
{
    if (!_clip)
    {
        Fail("no clip to play");
        return;
    }
    _paused = false;
    if (_state != State::Prepared)
    {
        _playRequested = true;
        Prepare();
        return;
    }
    // For a video paused midway, clearing `_paused` is enough: the time goes on from where it was
    // and `started` is not raised again.
    if (!_playing)
        Begin();
}

// Before the clip is ready this also sets the play request, so Tick calls Begin, which draws the
// first frame and raises `started`; `_paused` then keeps the time from moving.
void VideoPlayer::Pause()
{
    if (!_clip)
        return;
    _paused = true;
    if (_state != State::Prepared)
    {
        _playRequested = true;
        Prepare();
    }
    else if (!_playing)
        Begin();
}

void VideoPlayer::Stop()
{
    // Only a stream that was opened is closed. The player stays registered with the system, where
    // Tick ignores it while Idle.
    if (_stream != 0 && _state != State::Idle)
        if (VideoSystem* system = VideoSystem::Get())
            system->Output().Close(_stream);
    _state = State::Idle;
    _playRequested = false;
    _playing = false;
    _paused = false;
    _time = 0.0;
}

void VideoPlayer::SetTime(double seconds)
{
    // std::clamp would let NaN through, and it would then stay in `_time`.
    if (std::isnan(seconds))
        return;
    _time = std::clamp(seconds, 0.0, length());
    if (isPrepared())
        Draw();
}

int64_t VideoPlayer::frame() const
{
    // The small addition makes SetFrame and frame() agree: frame 10 at 30 fps is stored as about
    // 0.3333 s and reads back as 10 even if the product falls slightly short.
    return _clip ? static_cast<int64_t>(std::floor(_time * _clip->frameRate() + 1e-6)) : -1;
}

void VideoPlayer::SetFrame(int64_t frame)
{
    // Negative frames count as 0, and SetTime limits the upper end to the clip's length.
    if (_clip)
        SetTime(static_cast<double>(std::max<int64_t>(frame, 0)) / _clip->frameRate());
}

void VideoPlayer::Fail(const std::string& message)
{
    Log::Error(Str("video player on '", Name(), "': ", message));
    // The state is reset before the event, so a handler can call Prepare or Play again at once.
    _state = State::Idle;
    _playRequested = false;
    _playing = false;
    _paused = false;
    errorReceived.Invoke(this, message);
}

void VideoPlayer::Begin()
{
    // A clip that ran to its end plays again from the start.
    if (_time >= length() && length() > 0.0)
        _time = 0.0;
    // Set before the event, so a `started` handler sees a playing video and its own Stop or Pause
    // is not overwritten.
    _playing = true;
    _playRequested = false;
    Draw();
    started.Invoke(this);
}

AudioSource* VideoPlayer::audioSource() const { return _audioSource.Get(); }

void VideoPlayer::SetAudioSource(AudioSource* source) { _audioSource = source; }

void VideoPlayer::Draw()
{
    VideoSystem* system = VideoSystem::Get();
    if (!system)
        return;
    system->Output().DrawFrame(_stream, _time, _target.get());
    // A source at 0.5 with the listener at 0.8 gives 0.4, and a muted source gives 0. The volume
    // goes out only with a draw, so a change made while paused waits for the next one.
    float volume = 1.0f;
    if (const AudioSource* source = _audioSource.Get())
        volume = source->mute() ? 0.0f : source->volume();
    if (const AudioSystem* audio = AudioSystem::Get())
        volume *= audio->ListenerVolume();
    system->Output().SetVolume(_stream, volume);
}

void VideoPlayer::Tick(VideoOutput& output, double gameDelta, double unscaledDelta)
{
    if (_state == State::Preparing)
    {
        std::string error;
        VideoOutput::PrepareState s = output.Poll(_stream, error);
        if (s == VideoOutput::PrepareState::Failed)
        {
            Fail(Str("cannot prepare '", _clip ? _clip->Name() : std::string(), "': ", error));
            return;
        }
        if (s == VideoOutput::PrepareState::Pending)
            return;
        _state = State::Prepared;
        Draw();
        prepareCompleted.Invoke(this);
        // A handler may have stopped, paused or started the player itself.
        if (_state == State::Prepared && _playRequested && !_playing)
            Begin();
        // The frame in which preparation completes adds no time, so playback starts from the frame
        // just drawn.
        return;
    }
    if (_state != State::Prepared || !_playing || _paused)
        return;
    double delta = _timeUpdateMode == VideoTimeUpdateMode::UnscaledGameTime ? unscaledDelta : gameDelta;
    _time += delta * _playbackSpeed;
    double len = length();
    if (_time < len)
    {
        Draw();
        return;
    }
    // The remainder keeps the overshoot: with a length of 6.5, a time of 6.6 becomes 0.1. A length
    // of 0 takes the other branch, as fmod by zero would give NaN.
    if (_looping && len > 0.0)
        _time = std::fmod(_time, len);
    else
    {
        // Resting exactly at the length is what makes Begin rewind on the next Play.
        _time = len;
        _playing = false;
    }
    Draw();
    // Raised last, because a handler may stop or destroy the player.
    loopPointReached.Invoke(this);
}

void VideoPlayer::Reopen(VideoOutput& output)
{
    // The state is not changed: a preparing player is polled on the new output, while a prepared
    // one goes on drawing without another Poll.
    if (_state != State::Idle && _clip)
        output.Prepare(_stream, *_clip);
}

void VideoPlayer::OnEnable()
{
    if (_playOnAwake && _clip)
        Play();
}

void VideoPlayer::OnDisable()
{
    Stop();
    if (VideoSystem* system = VideoSystem::Get())
        system->RemovePlayer(this);
}

} // namespace engine
