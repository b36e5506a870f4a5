/*
 * Plays video streams by decoding their files with libav. Prepare opens a file into a Decoder or,
 * when that fails, hands the stream to the silent output; Poll, DrawFrame and LastFrame then go to
 * whichever of the two holds it. DrawFrame takes the player's time, decodes forward or seeks back
 * to the frame due and converts it to RGBA in the target. EndFrame compares that time with the one
 * it saw a frame earlier to start, pause or stop the soundtrack at the sink, so it has to run
 * after the frame's draws.
 */
#include "engine/video/DecodedVideoOutput.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/LibavLibrary.h"
#include "engine/video/VideoClip.h"

namespace engine
{
namespace
{
// Only called once the libraries are open: a decoder exists only then.
const LibavLibrary& Av()
{
    // Get fills the reason only on failure, so here it stays empty; after the first call Get just
    // returns its cached pointer.
    std::string unused;
    return *LibavLibrary::Get(unused);
}

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, text, sizeof text);
    return text;
}
// The file's sound, whole, as interleaved stereo floats at `rate`; null without a sound stream.
std::shared_ptr<std::vector<float>> DecodeSoundtrack(const std::string& file, int rate)
{
    AVFormatContext* format = nullptr;
    // Nothing else is allocated yet, so this early return has nothing to free; later failures fall
    // through to the frees at the end.
    if (Av().avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
        return nullptr;
    std::shared_ptr<std::vector<float>> out;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = Av().av_packet_alloc();
    AVFrame* frame = Av().av_frame_alloc();
    const AVCodec* decoder = nullptr;
    int index = Av().avformat_find_stream_info(format, nullptr) < 0
                    ? -1
                    : Av().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Each step runs only when the ones before it succeeded. Whatever was not reached stays null,
    // which the free functions below accept.
    if (index >= 0 && decoder && packet && frame && (codec = Av().avcodec_alloc_context3(decoder)) &&
        Av().avcodec_parameters_to_context(codec, format->streams[index]->codecpar) >= 0 &&
        Av().avcodec_open2(codec, decoder, nullptr) >= 0 &&
        Av().swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) >= 0 &&
        Av().swr_init(resampler) >= 0)
    {
        out = std::make_shared<std::vector<float>>();
        // Appends one frame's resampled sound. The vector first grows to the resampler's upper
        // bound and is then cut to what really came: from empty, room for 1100 sample pairs makes
        // 2200 floats, and 1024 delivered cut it to 2048. The write pointer is taken after the
        // resize, which may move the data. A null frame fetches what the resampler still holds.
        auto take = [&](const AVFrame* f) {
            int room = Av().swr_get_out_samples(resampler, f ? f->nb_samples : 0);
            if (room <= 0)
                return;
            size_t at = out->size();
            out->resize(at + static_cast<size_t>(room) * 2);
            auto* dst = reinterpret_cast<uint8_t*>(out->data() + at);
            int got = Av().swr_convert(resampler, &dst, room, f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                                  f ? f->nb_samples : 0);
            out->resize(at + static_cast<size_t>(std::max(got, 0)) * 2);
        };
        bool draining = false;
        while (true)
        {
            int rc = Av().avcodec_receive_frame(codec, frame);
            if (rc == 0)
            {
                take(frame);
                continue;
            }
            // EAGAIN means the decoder wants another packet. The end of the stream or an error
            // leaves the loop, and the sound decoded so far is kept.
            if (rc != AVERROR(EAGAIN) || draining)
                break;
            if (Av().av_read_frame(format, packet) < 0)
            {
                // A null packet marks the end of input; the decoder then hands out its held
                // frames, which the next rounds collect.
                Av().avcodec_send_packet(codec, nullptr);
                draining = true;
                continue;
            }
            if (packet->stream_index == index)
                Av().avcodec_send_packet(codec, packet);
            // Packets of other streams are dropped here too; each packet read holds a reference
            // that has to be released before the next read.
            Av().av_packet_unref(packet);
        }
        take(nullptr);
    }
    Av().swr_free(&resampler);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&codec);
    Av().avformat_close_input(&format);
    // An empty soundtrack counts as none, so EndFrame skips the stream.
    return out && !out->empty() ? out : nullptr;
}
} // namespace

// The state of one open stream, owner of its libav objects. Two frames suffice for the picture:
// the one shown and the one decoded ahead, whose time tells whether the shown one is still due.
struct DecodedVideoOutput::Decoder
{
    std::string clip;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* shown = nullptr;   // the frame on screen
    AVFrame* pending = nullptr; // decoded but not yet due
    int streamIndex = -1;
    double timeBase = 0.0;
    double startTime = 0.0;
    double frameRate = 30.0;
    double shownTime = -1.0; // -1: nothing decoded since the start or the last seek
    bool hasPending = false;
    bool ended = false;
    // Frame numbers drawn are 0 or more, so neither this -1 nor the -2 below can match one, and
    // the first draw converts.
    int64_t lastFrame = -1;
    int64_t drawnFrame = -2; // the frame whose pixels the target holds
    RenderTexture* drawnTarget = nullptr;
    std::string file;
    // The soundtrack and where its voice stands.
    std::shared_ptr<std::vector<float>> sound;
    // Tells "not tried yet" from "tried, no sound", since `sound` is null in both cases.
    bool soundDecoded = false;
    bool voiceOn = false;
    bool voicePaused = false;
    float volume = 1.0f;
    double drawnSeconds = -1.0; // the time asked for at the last draw, and at the frame before
    double soundSeconds = -1.0;

    // Also cleans up after an Open that stopped halfway: members not yet set are null, which these
    // calls accept.
    ~Decoder()
    {
        Av().sws_freeContext(scaler);
        Av().av_frame_free(&shown);
        Av().av_frame_free(&pending);
        Av().av_packet_free(&packet);
        Av().avcodec_free_context(&codec);
        Av().avformat_close_input(&format);
    }

    // Opens the file; the reason on failure.
    std::string Open(const std::string& file)
    {
        int rc = Av().avformat_open_input(&format, file.c_str(), nullptr, nullptr);
        if (rc < 0)
            return AvError(rc);
        if ((rc = Av().avformat_find_stream_info(format, nullptr)) < 0)
            return AvError(rc);
        const AVCodec* decoder = nullptr;
        streamIndex = Av().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (streamIndex < 0 || !decoder)
            return "no video stream";
        AVStream* stream = format->streams[streamIndex];
        codec = Av().avcodec_alloc_context3(decoder);
        if (!codec || Av().avcodec_parameters_to_context(codec, stream->codecpar) < 0)
            return "cannot set up the decoder";
        // One thread: the frame is needed now, and the machine's other cores run the game.
        codec->thread_count = 1;
        if ((rc = Av().avcodec_open2(codec, decoder, nullptr)) < 0)
            return AvError(rc);
        timeBase = av_q2d(stream->time_base);
        // TimeOf subtracts the start so picture times count from 0: with a time base of 1/1000 and
        // a start of 500, a timestamp of 1500 is 1.0 seconds.
        startTime = stream->start_time == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(stream->start_time) * timeBase;
        AVRational rate = Av().av_guess_frame_rate(format, stream, nullptr);
        // An unknown rate comes as 0 and leaves the default of 30, which keeps the division in
        // TimeOf valid.
        if (rate.num > 0 && rate.den > 0)
            frameRate = av_q2d(rate);
        packet = Av().av_packet_alloc();
        shown = Av().av_frame_alloc();
        pending = Av().av_frame_alloc();
        if (!packet || !shown || !pending)
            return "out of memory";
        return {};
    }

    double TimeOf(const AVFrame* f) const
    {
        int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        // A frame without a timestamp is placed one frame interval after the shown one: 2.0 at 25
        // frames a second gives 2.04.
        return pts == AV_NOPTS_VALUE ? shownTime + 1.0 / frameRate : static_cast<double>(pts) * timeBase - startTime;
    }

    // The next frame into `pending`; false at the end of the file.
    bool DecodeNext()
    {
        while (true)
        {
            int rc = Av().avcodec_receive_frame(codec, pending);
            if (rc == 0)
                return true;
            if (rc == AVERROR_EOF)
                return false;
            // A decoding error other than EAGAIN ends the stream like the end of the file, so the
            // last picture stays.
            if (rc != AVERROR(EAGAIN))
                return false;
            rc = Av().av_read_frame(format, packet);
            if (rc < 0)
            {
                Av().avcodec_send_packet(codec, nullptr); // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == streamIndex)
                Av().avcodec_send_packet(codec, packet);
            Av().av_packet_unref(packet);
        }
    }

    // Turns the time back into stream units, the reverse of TimeOf. The backward flag asks for a
    // key frame at or before the target, from which Advance decodes forward. The flush drops
    // frames from the old position and lets a drained decoder take packets again; the pending
    // frame is forgotten for the same reason.
    void Rewind(double seconds)
    {
        int64_t target = static_cast<int64_t>((seconds + startTime) / timeBase);
        Av().av_seek_frame(format, streamIndex, target, AVSEEK_FLAG_BACKWARD);
        Av().avcodec_flush_buffers(codec);
        shownTime = -1.0;
        hasPending = false;
        ended = false;
    }

    // Makes `shown` the last frame due at `seconds`; true when it changed.
    bool Advance(double seconds)
    {
        constexpr double kSlack = 1e-6;
        // The slack keeps a repeated time, off by rounding only, from causing a seek.
        if (shownTime >= 0.0 && seconds + kSlack < shownTime)
            Rewind(seconds);
        bool changed = false;
        // With frames at 0, 0.04 and 0.08 and a time of 0.05, the first two pass through `shown`
        // and the third waits in `pending` for a later call. Skipped frames are decoded but not
        // converted.
        while (true)
        {
            if (!hasPending)
            {
                if (ended || !DecodeNext())
                {
                    // Holds until Rewind clears it, so later draws keep the last picture without
                    // asking the decoder again.
                    ended = true;
                    break;
                }
                hasPending = true;
            }
            double t = TimeOf(pending);
            // The very first frame shows even when it is stamped a little late.
            if (t > seconds + kSlack && shownTime >= 0.0)
                break;
            // Swapping hands the picture over without copying; the old one, now in `pending`, is
            // released.
            std::swap(shown, pending);
            Av().av_frame_unref(pending);
            shownTime = t;
            hasPending = false;
            changed = true;
        }
        return changed;
    }

    void Convert(RenderTexture& target)
    {
        int w = shown->width, h = shown->height;
        if (w <= 0 || h <= 0)
            return;
        // The size stays the same and only the pixel format changes. The call returns the old
        // context while the parameters match and otherwise frees it for a new one, so its result
        // has to replace `scaler`.
        scaler = Av().sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(shown->format), w, h, AV_PIX_FMT_RGBA,
                                      SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return;
        std::shared_ptr<PixelImage> pixels = target.Pixels();
        if (!pixels || pixels->width != w || pixels->height != h)
        {
            pixels = std::make_shared<PixelImage>();
            pixels->width = w;
            pixels->height = h;
            pixels->rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            target.SetPixels(pixels);
        }
        uint8_t* planes[4] = {pixels->rgba.data(), nullptr, nullptr, nullptr};
        // Bytes per row, four for each pixel: 640 pixels make 2560.
        int strides[4] = {w * 4, 0, 0, 0};
        Av().sws_scale(scaler, shown->data, shown->linesize, 0, h, planes, strides);
        // The buffer is reused from frame to frame, so the raised version is what marks new
        // pixels.
        ++pixels->version;
    }
};

// Defined here because destroying the map's unique_ptr values needs the complete Decoder type.
DecodedVideoOutput::DecodedVideoOutput() = default;
DecodedVideoOutput::~DecodedVideoOutput() = default;

// Voices stop on the old sink, which must still exist at this point. The decoded sound is dropped
// because it was resampled to that sink's rate; the next EndFrame decodes it anew for the new one.
void DecodedVideoOutput::SetSoundSink(SoundSink* sink)
{
    if (_sink)
        for (auto& [stream, d] : _decoders)
            if (d->voiceOn)
                _sink->Stop(stream);
    for (auto& [stream, d] : _decoders)
    {
        d->voiceOn = false;
        d->soundDecoded = false;
        d->sound.reset();
    }
    _sink = sink;
}

// A voice follows the change in drawn time since the last call. Both times start at -1, so a
// prepared stream stays quiet until its first draw: at 0.0 the time has moved and the voice starts
// there.
void DecodedVideoOutput::EndFrame()
{
    if (!_sink)
        return;
    constexpr double kJump = 0.25; // seconds of picture time in one frame that count as a jump
    for (auto& [stream, d] : _decoders)
    {
        // The whole soundtrack is decoded in the first call with a sink, once per sink, whether or
        // not it yields sound.
        if (!d->soundDecoded)
        {
            d->soundDecoded = true;
            d->sound = DecodeSoundtrack(d->file, _sink->Rate());
        }
        if (!d->sound)
            continue;
        double now = d->drawnSeconds, before = d->soundSeconds;
        d->soundSeconds = now;
        if (now + 1e-6 < before && d->voiceOn)
        {
            // Rewound (a loop): on from the new time once the picture moves again.
            _sink->Stop(stream);
            d->voiceOn = false;
            continue;
        }
        bool moved = now > before + 1e-6;
        // Starts a voice that is off, or starts it again after a jump: from 2.0 to 2.5 is more
        // than kJump, so the sound plays on from 2.5.
        if (moved && (!d->voiceOn || now - before > kJump))
        {
            _sink->Play(stream, d->sound, now);
            _sink->SetGain(stream, d->volume);
            d->voiceOn = true;
            d->voicePaused = false;
        }
        else if (moved && d->voicePaused)
        {
            _sink->Pause(stream, false);
            d->voicePaused = false;
        }
        else if (!moved && d->voiceOn && !d->voicePaused)
        {
            // The picture stood still for this frame, as when the player is paused; the voice is
            // kept so that it can resume.
            _sink->Pause(stream, true);
            d->voicePaused = true;
        }
    }
}

void DecodedVideoOutput::Prepare(StreamId stream, const VideoClip& clip)
{
    // A stream id may be prepared again, so its earlier decoder, voice or silent entry goes first.
    Close(stream);
    std::string why;
    if (clip.File().empty())
        why = "the clip names no file";
    else if (LibavLibrary::Get(why))
    {
        auto decoder = std::make_unique<Decoder>();
        decoder->clip = clip.Name();
        decoder->file = clip.File();
        why = decoder->Open(clip.File());
        if (why.empty())
        {
            _decoders[stream] = std::move(decoder);
            return;
        }
    }
    // Logged once per file, however often its clips are prepared.
    if (!_reported[clip.File()])
        Log::Error(Str("video: cannot read '", clip.Name(), "' from '", clip.File(), "': ", why,
                       "; it plays without pictures"));
    _reported[clip.File()] = true;
    _silent.Prepare(stream, clip);
}

VideoOutput::PrepareState DecodedVideoOutput::Poll(StreamId stream, std::string& error)
{
    // Prepare has already opened the file, so a stream with a decoder is ready at once.
    if (_decoders.count(stream))
        return PrepareState::Ready;
    return _silent.Poll(stream, error);
}

void DecodedVideoOutput::DrawFrame(StreamId stream, double seconds, RenderTexture* target)
{
    auto it = _decoders.find(stream);
    if (it == _decoders.end())
    {
        _silent.DrawFrame(stream, seconds, target);
        return;
    }
    Decoder& d = *it->second;
    d.drawnSeconds = std::max(seconds, 0.0);
    d.Advance(std::max(seconds, 0.0));
    if (d.shownTime < 0.0)
        return;
    // Rounds to the nearest number because timestamps are often cut short: 0.033 at 30 frames a
    // second is 0.99, which truncation would call frame 0 instead of 1.
    d.lastFrame = static_cast<int64_t>(std::floor(d.shownTime * d.frameRate + 0.5));
    if (!target)
        return;
    // Converts only when the frame or target changed or the target has no pixels, so a film slower
    // than the display is not converted again for each draw.
    if (d.drawnFrame != d.lastFrame || d.drawnTarget != target || !target->Pixels())
    {
        d.Convert(*target);
        d.drawnFrame = d.lastFrame;
        d.drawnTarget = target;
    }
    target->SetLastDrawn(Str("video '", d.clip, "' frame ", d.lastFrame));
}

void DecodedVideoOutput::SetVolume(StreamId stream, float volume)
{
    auto it = _decoders.find(stream);
    if (it == _decoders.end())
        return;
    // A volume that is not finite counts as full. While no voice plays the value is only stored,
    // and EndFrame passes it on after Play.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Decoder& d = *it->second;
    if (volume == d.volume)
        return;
    d.volume = volume;
    if (d.voiceOn && _sink)
        _sink->SetGain(stream, volume);
}

void DecodedVideoOutput::Close(StreamId stream)
{
    auto it = _decoders.find(stream);
    // The voice has to stop before the erase, since the decoder holds the flag that says it is on.
    if (it != _decoders.end() && it->second->voiceOn && _sink)
        _sink->Stop(stream);
    _decoders.erase(stream);
    _silent.Close(stream);
}

int64_t DecodedVideoOutput::LastFrame(StreamId stream) const
{
    auto it = _decoders.find(stream);
    return it == _decoders.end() ? _silent.LastFrame(stream) : it->second->lastFrame;
}

bool DecodedVideoOutput::Decodes(StreamId stream) const { return _decoders.count(stream) != 0; }

} // namespace engine
