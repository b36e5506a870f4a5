/*
 * Drives audio sources frame by frame and checks their position, playing state and gain without
 * any sound being heard. The fixture provides one source with a two-second clip that starts only
 * when a test plays it. Positions are counted in samples and move on only when frames are stepped,
 * so tolerances are given in frames' worth of samples. The last tests follow the gain to the
 * output and the clips from content manifests into scene data.
 */
#include <gtest/gtest.h>

#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Keeps one source in step with another every frame, as a song follows the music.
class SampleFollower : public Behaviour
{
    ENGINE_CLASS(SampleFollower, Behaviour)

public:
    AudioSource* master = nullptr;
    AudioSource* slave = nullptr;
    std::vector<std::pair<int, int>> seen; // (master, slave) read right after the write
    void Update() override
    {
        // The position is written first and both are read straight back, so the recorded pair
        // shows whether the write takes effect at once or only with the next frame.
        slave->SetTimeSamples(master->timeSamples());
        seen.emplace_back(master->timeSamples(), slave->timeSamples());
    }
};
// The builder body is empty because the two pointers are set in code, not from scene data.
ENGINE_DEFINE_CLASS(SampleFollower, "Tests.SampleFollower") {}

class AudioSourceTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Audio");
        // 1000 Hz keeps sample arithmetic readable: one 60 Hz frame is 16.67 samples.
        clip = AudioClip::Create("tone", 2000, 1, 1000);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Switched off before any frame runs, so each test decides when playback starts.
        source->SetPlayOnAwake(false);
        source->SetClip(clip);
    }
    std::shared_ptr<AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PausedSourceIsNotPlayingAndResumesAtItsPosition)
{
    source->Play();
    E().AdvanceTime(0.5);
    int before = source->timeSamples();
    // Half a second is 500 samples; the tolerance of 17 is one frame.
    EXPECT_NEAR(before, 500, 17);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    E().AdvanceTime(1.0);
    EXPECT_EQ(source->timeSamples(), before);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    E().Step(1);
    // One frame adds 16.67 samples, but positions are whole numbers, hence the tolerance of one. A
    // restart from the beginning would give about 17 instead of 517.
    EXPECT_NEAR(source->timeSamples(), before + 1000.0 / 60.0, 1.0);
}

TEST_F(AudioSourceTest, PlayStartsWhereThePositionWasSetAndStopRewinds)
{
    // The position is set while the source is stopped, and Play has to keep it: 1.5 s is sample
    // 1500.
    source->SetTime(1.5f);
    source->Play();
    EXPECT_EQ(source->timeSamples(), 1500);
    E().AdvanceTime(0.25);
    // A quarter of a second later the position is near 1750, still short of the clip's end at
    // 2000.
    EXPECT_GT(source->timeSamples(), 1700);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, OneShotEndsAndRewindsWhileALoopWrapsRound)
{
    source->Play();
    // Slightly longer than the two-second clip, so the end is passed whatever the frame rounding.
    E().AdvanceTime(2.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);

    source->SetLoop(true);
    source->Play();
    E().AdvanceTime(2.5);
    EXPECT_TRUE(source->isPlaying());
    // 2500 samples played, less one round of 2000, leave 500; the tolerance is two frames.
    EXPECT_NEAR(source->timeSamples(), 500, 34);
}

TEST_F(AudioSourceTest, PositionInSamplesSetEveryFrameHolds)
{
    auto* songObject = GameObject::Create("Song");
    auto* song = songObject->AddComponent<AudioSource>();
    song->SetPlayOnAwake(false);
    // Twice as long as the music clip. The run ends near sample 1300, so neither source wraps and
    // the last position less the first is the distance played.
    song->SetClip(AudioClip::Create("song", 4000, 1, 1000));
    song->SetLoop(true);
    source->SetLoop(true);
    source->Play();
    E().AdvanceTime(0.3); // the music runs ahead before the song starts
    song->Play();
    auto* follower = GameObject::Create("Follower")->AddComponent<SampleFollower>();
    follower->master = source;
    follower->slave = song;
    E().Step(60);
    ASSERT_EQ(follower->seen.size(), 60u);
    for (const auto& [master, slave] : follower->seen)
        EXPECT_EQ(master, slave);
    // Both moved on in between: the song is in step with the music, not frozen.
    EXPECT_NEAR(follower->seen.back().second - follower->seen.front().second, 59 * 1000.0 / 60.0, 2.0);
}

TEST_F(AudioSourceTest, PositionWritesAreClampedOrWrapped)
{
    // The source is not playing here; the limits apply to the write itself.
    source->SetTimeSamples(-40);
    EXPECT_EQ(source->timeSamples(), 0);
    source->SetTimeSamples(5000);
    EXPECT_EQ(source->timeSamples(), 2000); // a one-shot sits at its end
    source->SetLoop(true);
    // The same value as before now gives 5000 - 2 * 2000 = 1000, because looping is on when it is
    // written.
    source->SetTimeSamples(5000);
    EXPECT_EQ(source->timeSamples(), 1000); // a loop wraps
}

TEST_F(AudioSourceTest, TimeScaleZeroKeepsSoundGoingButTheListenerPauseHoldsIt)
{
    auto* menuMusic = GameObject::Create("Menu")->AddComponent<AudioSource>();
    menuMusic->SetPlayOnAwake(false);
    menuMusic->SetClip(clip);
    // This second source plays the same clip and serves as the comparison: only the listener pause
    // should set the two apart.
    menuMusic->SetIgnoreListenerPause(true);
    source->Play();
    menuMusic->Play();

    Time::SetTimeScale(0.0f);
    // Thirty frames are half a second of real time. Game time stands still, yet the position
    // reaches 500, so sound does not follow the time scale.
    E().Step(30);
    EXPECT_NEAR(source->timeSamples(), 500, 17);

    AudioListener::SetPause(true);
    int held = source->timeSamples();
    E().Step(30);
    EXPECT_EQ(source->timeSamples(), held);
    EXPECT_TRUE(source->isPlaying()); // its own state is unchanged
    // Both half seconds count for this source, the one before the pause and the one during it.
    EXPECT_NEAR(menuMusic->timeSamples(), 1000, 17);

    AudioListener::SetPause(false);
    E().Step(1);
    EXPECT_GT(source->timeSamples(), held);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysAgainOnlyWithPlayOnAwake)
{
    source->SetLoop(true);
    source->Play();
    E().AdvanceTime(0.5);
    // Switching the object off stops and rewinds the source; it does not pause it, so there is no
    // position to resume from when it comes back.
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->GetGameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    source->SetPlayOnAwake(true);
    // This time the component is switched and not its object. Coming back enabled now starts
    // playback, as play on awake is set.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    source->SetEnabled(false);
    // Asking a disabled source to play changes nothing and leaves a line in the log.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logs().ContainsSubstring("cannot play while disabled"));
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSource)
{
    source->Play();
    E().AdvanceTime(0.5);
    // The old position, about 500, would lie beyond the end of this clip of 100 samples, so the
    // source has to rewind as well as stop.
    source->SetClip(AudioClip::Create("other", 100, 1, 1000));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, GainFollowsMuteListenerVolumeAndLinearRolloff)
{
    auto* listenerObject = GameObject::Create("Ears");
    listenerObject->AddComponent<AudioListener>();
    source->SetVolume(0.8f);
    source->SetSpatialBlend(1.0f);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(11.0f);
    source->GetTransform()->SetPosition({6.0f, 0.0f, 0.0f}); // halfway between min and max
    // Linear rolloff gives (11 - 6) / (11 - 1) = 0.5 at distance 6, times the volume of 0.8.
    EXPECT_NEAR(source->EffectiveVolume(), 0.4f, 1e-5f);

    source->SetSpatialBlend(0.5f);
    // A half blend mixes the full level with the distance level: (1 + 0.5) / 2 = 0.75.
    EXPECT_NEAR(source->EffectiveVolume(), 0.8f * 0.75f, 1e-5f);

    AudioListener::SetVolume(0.5f);
    // The listener's volume multiplies the result: 0.8 * 0.75 * 0.5 = 0.3.
    EXPECT_NEAR(source->EffectiveVolume(), 0.3f, 1e-5f);

    source->Play();
    // The voice exists once the source plays, and a frame is stepped before asking the output
    // which gain it was given.
    E().Step(1);
    // The cast is unchecked and relies on the tests running with the null output.
    auto& out = static_cast<NullAudioOutput&>(AudioSystem::Get()->Output());
    ASSERT_NE(out.Mix(source->Voice()), nullptr);
    EXPECT_NEAR(out.Mix(source->Voice())->gain, 0.3f, 1e-5f);

    source->SetMute(true);
    EXPECT_EQ(source->EffectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, ClipsComeFromContentManifestsAndSceneDataNamesThem)
{
    std::string content = testing_support::TempDir("content");
    testing_support::WriteFile(content + "/audio/sfx.json", R"({"clips": [
        {"name": "click1", "length": 0.25, "frequency": 48000, "channels": 2, "file": "audio/click1.ogg"},
        {"name": "bad", "frequency": -3, "samples": 10}
    ]})");
    testing_support::WriteFile(content + "/scenes/Room.json", R"({"objects": [
        {"name": "Radio", "components": [{"type": "Engine.AudioSource",
            "fields": {"clip": "click1", "loop": true, "volume": 0.5, "playOnAwake": false,
                       "rolloffMode": "Linear"}}]},
        {"name": "Broken", "components": [{"type": "Engine.AudioSource", "fields": {"clip": "nope"}}]}
    ]})");
    UseContent(content);

    auto click = AudioClip::Find("click1");
    ASSERT_TRUE(click);
    // The manifest gives a length and no sample count: 0.25 s * 48000 Hz = 12000 samples.
    EXPECT_EQ(click->samples(), 12000);
    EXPECT_EQ(click->frequency(), 48000);
    EXPECT_EQ(click->channels(), 2);
    EXPECT_FLOAT_EQ(click->length(), 0.25f);
    EXPECT_EQ(click->File(), content + "/audio/click1.ogg");
    EXPECT_EQ(AudioClip::Find("click1"), click); // one asset, shared

    // A frequency that is not positive is reported and replaced by 44100 Hz; the clip itself stays
    // usable.
    EXPECT_EQ(AudioClip::Find("bad")->frequency(), 44100);
    EXPECT_TRUE(Logs().ContainsSubstring("audio clip 'bad': bad frequency"));
    EXPECT_EQ(AudioClip::Find("missing"), nullptr);
    EXPECT_TRUE(Logs().ContainsSubstring("no audio clip named 'missing'"));

    E().Scenes().LoadSceneNow("Room", LoadSceneMode::Single);
    auto* radio = GameObject::Find("Radio")->GetComponent<AudioSource>();
    EXPECT_EQ(radio->clip(), click);
    EXPECT_TRUE(radio->loop());
    EXPECT_FLOAT_EQ(radio->volume(), 0.5f);
    EXPECT_EQ(radio->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FALSE(radio->isPlaying());
    // An unknown clip name costs the component only its clip: the object and the rest of the scene
    // are still loaded.
    EXPECT_EQ(GameObject::Find("Broken")->GetComponent<AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(Logs().ContainsSubstring("no audio clip named 'nope'"));
}

} // namespace
