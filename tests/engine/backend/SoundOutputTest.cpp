// The sound card's mixer on its own, and the SDL output on SDL's dummy sound driver (no card).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlAudioOutput.h"
#include "engine/backend/VoiceMixer.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// A sound whose left channel counts frames and whose right channel is minus that.
std::shared_ptr<const PcmSound> Ramp(size_t frames)
{
    // Samples are interleaved, so frame i sits at 2i and 2i + 1. As each value equals its frame
    // number, mixed output at full gain shows directly which position was played.
    auto s = std::make_shared<PcmSound>();
    for (size_t i = 0; i < frames; ++i)
    {
        s->samples.push_back(static_cast<float>(i));
        s->samples.push_back(-static_cast<float>(i));
    }
    return s;
}

// Mix takes a count of frames, not samples, hence the doubled buffer. The buffer starts as
// silence, and each call moves the playing voices on, so successive calls hear successive
// stretches of sound.
std::vector<float> MixFrames(VoiceMixer& m, size_t frames)
{
    std::vector<float> out(frames * 2, 0.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, GainPanPitchAndTheEnd)
{
    struct Case
    {
        const char* what;
        // The values in order are gain, pitch, pan and loop.
        AudioVoiceMix mix;
        double start;
        std::vector<float> left;  // the first five output frames
        std::vector<float> right;
        double after; // position after them; negative: ended
    };
    // Panning right fades only the left side: frame 1 gives 1 * 0.5 * 0.5 = 0.25 left but -0.5
    // right. At half speed the positions are 0, 0.5, 1, 1.5, 2, with values blended between
    // neighbours, leaving 2.5 as the next. The looping row starts at 2, wraps after frame 3 and
    // stops with 3 next. Negative pitch plays frame 0 and then ends.
    const Case cases[] = {
        {"plain", {1.0f, 1.0f, 0.0f, false}, 0, {0, 1, 2, 3, 0}, {0, -1, -2, -3, 0}, -1},
        {"half gain, panned right", {0.5f, 1.0f, 0.5f, false}, 0, {0, 0.25f, 0.5f, 0.75f, 0}, {0, -0.5f, -1, -1.5f, 0}, -1},
        {"half speed blends", {1.0f, 0.5f, 0.0f, false}, 0, {0, 0.5f, 1, 1.5f, 2}, {0, -0.5f, -1, -1.5f, -2}, 2.5},
        {"looping wraps", {1.0f, 1.0f, 0.0f, true}, 2, {2, 3, 0, 1, 2}, {-2, -3, 0, -1, -2}, 3},
        {"backwards ends at the start", {1.0f, -1.0f, 0.0f, false}, 2, {2, 1, 0, 0, 0}, {-2, -1, 0, 0, 0}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VoiceMixer m;
        m.Start(7, Ramp(4), c.start, c.mix);
        std::vector<float> out = MixFrames(m, 5);
        for (size_t f = 0; f < 5; ++f)
        {
            EXPECT_FLOAT_EQ(out[2 * f], c.left[f]) << "frame " << f;
            EXPECT_FLOAT_EQ(out[2 * f + 1], c.right[f]) << "frame " << f;
        }
        EXPECT_DOUBLE_EQ(m.Position(7), c.after);
    }
}

// Every mix here is one frame long, so each sample read is the sum of the current positions of the
// voices that sound. Default mix settings play at full gain and normal speed.
TEST(VoiceMixer, PausesHoldAndVoicesAddUp)
{
    VoiceMixer m;
    m.Start(1, Ramp(8), 1, {});
    m.Start(2, Ramp(8), 2, {});
    m.SetPaused(2, true);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 1.0f);
    EXPECT_DOUBLE_EQ(m.Position(2), 2.0) << "a paused voice holds its place";

    m.SetPaused(2, false);
    // Voice 1 moved on to 2 during the first mix while voice 2 waited at 2, which gives 4. Both
    // then stand at 3.
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 2.0f + 2.0f);

    m.SetListenerPaused(true);
    m.SetIgnoresListenerPause(1, true);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 3.0f) << "only the voice that ignores the listener's pause";
    EXPECT_DOUBLE_EQ(m.Position(2), 3.0);

    m.Stop(1);
    // The seek happens while the listener's pause still holds the voice, and the new position must
    // survive until it resumes.
    m.Seek(2, 6);
    m.SetListenerPaused(false);
    EXPECT_FLOAT_EQ(MixFrames(m, 1)[0], 6.0f);
    // A stopped voice is removed, not just silenced.
    EXPECT_EQ(m.VoiceCount(), 1u);
}

// A mono 16-bit WAV file of `frames` samples at `rate`.
void WriteWav(const std::string& path, int rate, int frames)
{
    // Values go out in the machine's own byte order, which matches WAV's little-endian layout on
    // little-endian hosts.
    auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    uint32_t data = static_cast<uint32_t>(frames) * 2;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(f, 36 + data);
    f.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: plain PCM, one channel, frame rate, bytes per second,
    // bytes per frame, bits per sample. At 22050 frames a second and 2 bytes each, the byte rate
    // is 44100.
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, static_cast<uint32_t>(rate));
    u32(f, static_cast<uint32_t>(rate) * 2);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, data);
    for (int i = 0; i < frames; ++i)
        u16(f, static_cast<uint16_t>(i % 2 ? 8000 : -8000));
}

class SdlAudioOutputTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver name has to be in the environment before anything opens SDL audio, so it is
        // set ahead of the engine's own set-up.
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        // The engine goes down first, while the dummy driver is still selected.
        EngineTest::TearDown();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAudioOutputTest, ReadableClipsPlayOnTheCardAndMissingOnesStaySilentWithOneLine)
{
    std::string dir = testing_support::TempDir("sound");
    // 2205 frames at 22050 a second last 0.1 s, which becomes 4410 frames at the card's 44100.
    WriteWav(dir + "/beep.wav", 22050, 2205);
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    AudioClip beep("beep", 2205, 1, 22050, dir + "/beep.wav");
    AudioClip lost("lost", 4410, 1, 44100, dir + "/lost.ogg");

    // Start positions count in the clip's own frames, so 1102.5 is half-way through 2205.
    out->Start(1, beep, 1102.5, {});
    EXPECT_EQ(out->AudibleVoices(), 1u);
    // Decoded to the card's rate: half-way is frame 2205 of 4410.
    EXPECT_NEAR(out->Mixer().Position(1), 2205.0, 1.0);

    // The same missing clip is started twice, yet only one warning may be logged and neither start
    // adds an audible voice.
    out->Start(2, lost, 0, {});
    out->Start(3, lost, 0, {});
    EXPECT_EQ(out->AudibleVoices(), 1u);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().ContainsSubstring("lost.ogg"));

    // Positions and ends follow game time whether or not the card plays the voice.
    out->Advance(0.025);
    // 0.025 s at 22050 frames a second is 551.25 frames; the silent clip at 44100 moves 1102.5 in
    // the same time.
    EXPECT_NEAR(out->Position(1), 1102.5 + 551.25, 0.01);
    EXPECT_NEAR(out->Position(2), 1102.5, 0.01);
    out->Advance(0.025);
    // The second step brings the beep to 1102.5 + 1102.5 = 2205, its full length. The missing clip
    // has 4410 frames and is only half-way.
    EXPECT_TRUE(out->Finished(1));
    EXPECT_NEAR(out->Position(2), 2205.0, 0.01);
    EXPECT_FALSE(out->Finished(2));
    out->Stop(1);
    EXPECT_EQ(out->AudibleVoices(), 0u);
}

TEST_F(SdlAudioOutputTest, AWindowPlaysTheEnginesSourcesAndGivesThemBackOnDetach)
{
    std::string dir = testing_support::TempDir("sound");
    WriteWav(dir + "/hum.wav", 44100, 44100);
    E().Scenes().CreateScene("Test");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.mode = DisplayMode::Window;
    o.width = 64;
    o.height = 64;
    // Software drawing without vsync lets the window open with no display or graphics card and
    // keeps frames from waiting on a screen.
    o.software = true;
    o.vsync = false;
    auto window = std::make_unique<GameWindow>(o);
    bool opened = window->Open();
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(opened);

    GameObject* speaker = GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("hum", 44100, 1, 44100, dir + "/hum.wav"));
    source->SetLoop(true);
    source->Play();
    // Some time passes before the window is attached, so a source restarted from zero would show
    // up in the comparison below.
    E().Step(6);
    float before = source->time();

    window->Attach(E());
    // Attaching swaps the audio system's output, and the cast tells which kind is in place.
    auto* card = dynamic_cast<SdlAudioOutput*>(&AudioSystem::Get()->Output());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->AudibleVoices(), 1u) << "the playing source carries on on the card";
    EXPECT_NEAR(source->time(), before, 1e-4);

    window->Detach();
    // The output is asked for again rather than going through `card`, because detaching puts
    // another one in its place. The source must still be playing after the swap.
    EXPECT_EQ(dynamic_cast<SdlAudioOutput*>(&AudioSystem::Get()->Output()), nullptr);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
