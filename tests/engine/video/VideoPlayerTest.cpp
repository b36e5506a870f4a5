/*
 * Drives video players through simulated frames and checks their state, clock, notices and the
 * frame last drawn on the target texture. A player has to be prepared before it plays: Play on an
 * unprepared one starts the preparation, and playback begins in a later step. Time then advances
 * with each step of 1/60 s, so checks after AdvanceTime allow about one step of error. The tests
 * also cover players made from scene data, a missing clip, and the volume passed to the output.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/NullVideoOutput.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class VideoPlayerTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Video");
        target = std::make_shared<RenderTexture>(1920, 1080);
        player = MakePlayer("Logo", 2.0);
    }
    // Makes a player that starts only when told to, on a 30 frames a second clip. All players made
    // here draw to the same target and add to the same end count, so a test with two of them must
    // allow for both.
    VideoPlayer* MakePlayer(const char* name, double length)
    {
        auto* p = GameObject::Create(name)->AddComponent<VideoPlayer>();
        p->SetPlayOnAwake(false);
        p->SetClip(std::make_shared<VideoClip>("logo", length, 30.0));
        p->SetTargetTexture(target);
        p->loopPointReached.Add([this](VideoPlayer*) { ++ends; });
        return p;
    }
    std::shared_ptr<RenderTexture> target;
    VideoPlayer* player = nullptr;
    int ends = 0;
};

TEST_F(VideoPlayerTest, PreparedNoticeComesInALaterFrameAndPlayStartsFromIt)
{
    int prepared = 0;
    // Play is called from inside the notice, and the same step already draws frame 0.
    player->prepareCompleted.Add([&](VideoPlayer* p) {
        ++prepared;
        p->Play();
    });
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(prepared, 0);

    E().Step();
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(target->LastDrawn(), "video 'logo' frame 0");

    E().AdvanceTime(1.0);
    EXPECT_NEAR(player->time(), 1.0, 1.0 / 60.0);
    EXPECT_EQ(target->LastDrawn(), "video 'logo' frame " + std::to_string(player->frame()));
    EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, StartedThenPausedHoldsItsFirstFrameAndResumesInPlace)
{
    player->Play();
    // Pausing before the preparation is done does not cancel it: the player ends up prepared and
    // paused at time 0.
    player->Pause();
    E().Step(5);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(player->time(), 0.0);

    player->Play();
    E().AdvanceTime(0.5);
    double at = player->time();
    EXPECT_NEAR(at, 0.5, 1.0 / 60.0);
    player->Pause();
    E().AdvanceTime(1.0);
    EXPECT_EQ(player->time(), at);
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    E().Step();
    // The second spent paused is not caught up: one step after resuming adds just 1/60 s.
    EXPECT_NEAR(player->time(), at + 1.0 / 60.0, 1e-9);
}

TEST_F(VideoPlayerTest, EndNoticeStopsAOneShotAndRepeatsForALoop)
{
    player->Play();
    E().AdvanceTime(2.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    // The clock stops at the clip's length, not at 2.5. Two seconds at 30 frames a second are
    // frames 0 to 59, so the last one stays on the target.
    EXPECT_EQ(player->time(), 2.0);
    EXPECT_EQ(target->LastDrawn(), "video 'logo' frame 59");

    // Playing an ended clip starts it over.
    player->Play();
    EXPECT_EQ(player->time(), 0.0);
    player->Stop();

    VideoPlayer* loop = MakePlayer("Loop", 1.0);
    loop->SetLooping(true);
    loop->Play();
    E().AdvanceTime(2.55);
    // The loop passes its end at 1.0 and 2.0 s, which adds two notices to the one from the
    // one-shot. The remaining 0.55 s is its position in the third round.
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 0.55, 0.02);
}

TEST_F(VideoPlayerTest, RunsOnGameTimeUnlessToldOtherwise)
{
    VideoPlayer* unscaled = MakePlayer("Menu", 10.0);
    unscaled->SetTimeUpdateMode(VideoTimeUpdateMode::UnscaledGameTime);
    player->Play();
    unscaled->Play();
    // This step, still at normal speed, finishes the preparation and leaves the clock at 0. The 30
    // steps that follow are worth 0.5 s of unscaled time and no game time.
    E().Step();
    Time::SetTimeScale(0.0f);
    E().Step(30);
    EXPECT_EQ(player->time(), 0.0);
    EXPECT_NEAR(unscaled->time(), 0.5, 1e-6);
}

TEST_F(VideoPlayerTest, StopRewindsAndNeedsANewPreparation)
{
    player->Play();
    E().AdvanceTime(0.5);
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0.0);
    player->Play();
    // Stop has dropped the preparation, so Play has to wait for the next step again, unlike Play
    // after a pause.
    EXPECT_FALSE(player->isPlaying());
    E().Step();
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, PlaysWhenItsObjectIsActivatedFromSceneData)
{
    std::string dir = testing_support::TempDir("content");
    testing_support::WriteFile(dir + "/video/clips.json",
                               R"({"clips": [{"name": "final", "length": 150.5, "frameRate": 25}]})");
    testing_support::WriteFile(dir + "/scenes/LastMovie.json", R"({"objects": [
      {"name": "MovieGO", "active": false, "components": [{"type": "Engine.VideoPlayer", "fields": {"clip": "final"}}]}
    ]})");
    UseContent(dir);
    E().Scenes().LoadSceneNow("LastMovie", LoadSceneMode::Single);
    GameObject* movieObject = GameObject::Find("MovieGO");
    EXPECT_EQ(movieObject, nullptr); // inactive objects are not found by name
    // The argument true includes inactive objects, which is how the player is reached before its
    // object is active.
    auto players = FindObjectsOfType<VideoPlayer>(true);
    ASSERT_EQ(players.size(), 1u);
    VideoPlayer* movie = players[0];
    EXPECT_DOUBLE_EQ(movie->length(), 150.5);
    // 150.5 s at 25 frames a second is 3762.5 frames; the half frame counts as a whole one.
    EXPECT_EQ(movie->frameCount(), 3763u);

    movie->Play(); // not yet: the object is inactive
    E().Step();
    EXPECT_FALSE(movie->isPrepared());
    EXPECT_TRUE(Logs().ContainsSubstring("while inactive"));

    movie->GetGameObject()->SetActive(true);
    // Play is not called again: activating the object is enough to start the clip. Deactivating it
    // ends both playback and preparation at once, without a step.
    E().Step(2);
    EXPECT_TRUE(movie->isPlaying());
    movie->GetGameObject()->SetActive(false);
    EXPECT_FALSE(movie->isPlaying());
    EXPECT_FALSE(movie->isPrepared());
}

TEST_F(VideoPlayerTest, PlayingWithoutAClipIsReported)
{
    std::string error;
    player->SetClip(nullptr);
    player->errorReceived.Add([&](VideoPlayer*, const std::string& e) { error = e; });
    player->Play();
    // The error arrives during the Play call itself, through the callback and the log alike.
    EXPECT_EQ(error, "no clip to play");
    EXPECT_TRUE(Logs().ContainsSubstring("video player on 'Logo': no clip to play"));
}

// Remembers the volume each stream was last given.
class VolumeLog final : public NullVideoOutput
{
public:
    void SetVolume(StreamId stream, float volume) override { volumes[stream] = volume; }
    std::map<StreamId, float> volumes;
};

TEST_F(VideoPlayerTest, TheSoundtrackFollowsItsSourcesVolumeAndMuteAndTheListener)
{
    auto log = std::make_unique<VolumeLog>();
    // The plain pointer is taken before the move because the video system owns the output
    // afterwards. It may be used only while that output stays installed.
    VolumeLog* volumes = log.get();
    VideoSystem::Get()->SetOutput(std::move(log));
    auto* source = player->GetGameObject()->AddComponent<AudioSource>();
    source->SetVolume(0.4f);
    player->SetAudioSource(source);
    AudioSystem::Get()->SetListenerVolume(0.5f);
    player->Play();
    E().Step(2);
    ASSERT_EQ(volumes->volumes.size(), 1u);
    // Source volume times listener volume: 0.4 x 0.5 = 0.2. The size check above guarantees that
    // the first entry is this player's stream.
    EXPECT_FLOAT_EQ(volumes->volumes.begin()->second, 0.2f);
    source->SetMute(true);
    E().Step();
    EXPECT_FLOAT_EQ(volumes->volumes.begin()->second, 0.0f);
    player->SetAudioSource(nullptr);
    E().Step();
    EXPECT_FLOAT_EQ(volumes->volumes.begin()->second, 0.5f) << "without a source: the listener's volume";
}

} // namespace

