// Real decoding of a small clip made with Debian's ffmpeg: clips/counter.webm, 2 s at 10 frames a
// second, 64 x 48, frame n showing a white bar (n + 1) x 3 pixels wide across its top 16 rows and
// its number below, with a 440 Hz tone as its sound. Made with
//
//   ffmpeg -f lavfi -i "color=c=black:s=64x48:r=10:d=2,format=yuv420p"
//     -f lavfi -i "sine=frequency=440:duration=2:sample_rate=22050" -vf "geq=lum='if(lt(Y\,16)\,
//     if(lt(X\,(N+1)*3)\,235\,16)\,16)':cb=128:cr=128,drawtext=fontfile=/usr/share/fonts/truetype/
//     dejavu/DejaVuSans.ttf:text='%{frame_num}':x=4:y=24:fontsize=18:fontcolor=yellow"
//     -c:v libvpx -b:v 300k -pix_fmt yuv420p -c:a libvorbis -ac 1 -b:a 32k -shortest counter.webm

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/DecodedVideoOutput.h"
#include "engine/video/LibavLibrary.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

std::string CounterFile() { return testing_support::SourceDir() + "/tests/engine/video/clips/counter.webm"; }

// The width of the white bar: bright pixels along row 8 from the top.
int BarWidth(const PixelImage& p)
{
    int n = 0;
    for (int x = 0; x < p.width; ++x)
        n += p.rgba[(static_cast<size_t>(8) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4] > 128;
    return n;
}

class DecodedVideoOutputTest : public testing_support::EngineTest
{
};

// Writes down what the soundtrack is told: "play 0.5", "pause", "resume", "stop".
class SoundLog final : public DecodedVideoOutput::SoundSink
{
public:
    int Rate() const override { return 48000; }
    void Play(uint64_t, std::shared_ptr<const std::vector<float>> s, double seconds) override
    {
        samples = s ? s->size() : 0;
        heard.push_back("play " + std::to_string(seconds).substr(0, 4));
    }
    void Pause(uint64_t, bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void Stop(uint64_t) override { heard.push_back("stop"); }
    void SetGain(uint64_t, float gain) override { gains.push_back(gain); }
    std::vector<std::string> heard;
    std::vector<float> gains;
    size_t samples = 0;
};

TEST_F(DecodedVideoOutputTest, TheFrameDueAtATimeIsDecodedForwardsAndBackwards)
{
    DecodedVideoOutput output;
    VideoClip clip("counter", 2.0, 10.0, 64, 48, CounterFile());
    output.Prepare(1, clip);
    std::string error;
    ASSERT_EQ(output.Poll(1, error), VideoOutput::PrepareState::Ready) << error;
    ASSERT_TRUE(output.Decodes(1));
    RenderTexture target(64, 48);

    struct Case
    {
        double seconds;
        int64_t frame;
    };
    // Forwards, a rewind (a loop) and past the end, which holds the last frame.
    for (Case c : {Case{0.0, 0}, Case{0.55, 5}, Case{1.25, 12}, Case{0.2, 2}, Case{0.2, 2}, Case{1.99, 19},
                   Case{5.0, 19}})
    {
        output.DrawFrame(1, c.seconds, &target);
        EXPECT_EQ(output.LastFrame(1), c.frame) << "at " << c.seconds << " s";
        ASSERT_NE(target.Pixels(), nullptr);
        EXPECT_EQ(target.Pixels()->width, 64);
        EXPECT_EQ(target.Pixels()->height, 48);
        EXPECT_NEAR(BarWidth(*target.Pixels()), (c.frame + 1) * 3, 2) << "at " << c.seconds << " s";
        EXPECT_EQ(target.LastDrawn(), "video 'counter' frame " + std::to_string(c.frame));
    }
    output.Close(1);
    EXPECT_FALSE(output.Decodes(1));
}

TEST_F(DecodedVideoOutputTest, TheSoundtrackFollowsThePictureThroughHoldsJumpsAndLoops)
{
    DecodedVideoOutput output;
    SoundLog sound;
    output.SetSoundSink(&sound);
    output.Prepare(1, VideoClip("counter", 2.0, 10.0, 64, 48, CounterFile()));
    RenderTexture target(64, 48);
    auto frame = [&](double seconds) {
        if (seconds >= 0.0)
            output.DrawFrame(1, seconds, &target);
        output.EndFrame();
    };
    frame(0.0);  // the first picture: the sound starts with it
    frame(0.1);  // playing on
    frame(-1);   // not drawn: the player holds
    frame(0.2);  // on again
    frame(1.5);  // a jump: from there
    frame(0.05); // looped round
    frame(0.1);
    output.Close(1);
    EXPECT_EQ(sound.heard, (std::vector<std::string>{"play 0.00", "pause", "resume", "play 1.50", "stop",
                                                     "play 0.10", "stop"}));
    // Two seconds of stereo at the sink's rate, give or take a block of the encoder.
    EXPECT_NEAR(static_cast<double>(sound.samples), 2.0 * 48000 * 2, 48000 * 2 * 0.1);
}

TEST_F(DecodedVideoOutputTest, TheSoundtrackPlaysAtTheVolumeAskedForAndFollowsItsChanges)
{
    DecodedVideoOutput output;
    SoundLog sound;
    output.SetSoundSink(&sound);
    output.Prepare(1, VideoClip("counter", 2.0, 10.0, 64, 48, CounterFile()));
    RenderTexture target(64, 48);
    output.SetVolume(1, 0.25f);
    output.DrawFrame(1, 0.0, &target);
    output.EndFrame();
    output.SetVolume(1, 0.25f); // unchanged: nothing to tell
    output.SetVolume(1, 2.0f);  // louder than full is full
    output.SetVolume(1, std::nanf(""));
    EXPECT_EQ(sound.gains, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(DecodedVideoOutputTest, AnUnreadableClipIsOneLineAndStillPlaysToItsEnd)
{
    E().Scenes().CreateScene("Video");
    VideoSystem::Get()->SetOutput(std::make_unique<DecodedVideoOutput>());
    std::string broken = testing_support::TempDir("video") + "/broken.webm";
    testing_support::WriteFile(broken, "not a video");
    int ends = 0;
    for (const std::string& file : {broken, std::string("/nonexistent/logo.webm")})
    {
        auto* player = GameObject::Create("Logo")->AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        player->SetClip(std::make_shared<VideoClip>("logo", 0.5, 30.0, 64, 48, file));
        player->SetTargetTexture(std::make_shared<RenderTexture>(64, 48));
        player->loopPointReached.Add([&](VideoPlayer*) { ++ends; });
        player->Play();
        E().AdvanceTime(1.0);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(player->targetTexture()->Pixels(), nullptr);
    }
    EXPECT_EQ(ends, 2) << "each player reports its end";
    EXPECT_EQ(Logs().Count(LogLevel::Error), 2u) << "one line per file";
}

} // namespace

// The decoding libraries are opened at run time: those built against open, and a missing one is
// reported by name instead of ending the program.
TEST(LibavLibraryTest, OpensTheBuiltAgainstLibrariesAndNamesAMissingOne)
{
    std::string why;
    const LibavLibrary* library = LibavLibrary::Get(why);
    ASSERT_NE(library, nullptr) << why;
    EXPECT_NE(library->avformat_open_input, nullptr);

    EXPECT_EQ(LibavLibrary::Open({"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
                                  "libgame-no-such-library.so.1"},
                                 why),
              nullptr);
    EXPECT_NE(why.find("libgame-no-such-library.so.1"), std::string::npos) << why;
}
