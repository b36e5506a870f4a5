/*
 * Plays short sequences through a PlayableDirector and checks what each kind of track does to the
 * object bound to it: its active state, animation, sound, signals or position. The fixture builds
 * the bound objects, reads a shared sequence from JSON and ties each track to its object by the
 * track's name. Tests start the director themselves and move the clock with AdvanceTime or Step.
 * After SetTime they let a frame run or call Evaluate before checking the result. One test builds
 * the same kind of setup from scene and sequence files instead.
 */
#include <gtest/gtest.h>

#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SignalReceiver.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class CueProbe : public Behaviour
{
    ENGINE_CLASS(CueProbe, Behaviour)

public:
    int masks = 0;
    void OnMask() { ++masks; }
};
// Registering the method by name is what lets scene data call it, as the reactions in Cut.json do.
// The fixture's own listener calls it directly.
ENGINE_DEFINE_CLASS(CueProbe, "Tests.CueProbe") { builder.Method("OnMask", &CueProbe::OnMask); }

// On a timeline of 4 s the bubble is active from 1 to 3, the two animations overlap from 1.5 to 2,
// the music runs from 0.5 to 2.5 and the markers sit at 0 and 1. The expected values in the tests
// follow from these numbers.
const char* kRage = R"({
  "duration": 4,
  "tracks": [
    {"name": "Bubble", "type": "Engine.ActivationTrack", "postPlaybackState": "Revert",
     "clips": [{"start": 1, "length": 2}]},
    {"name": "Body", "type": "Engine.SkeletonAnimationTrack", "trackIndex": 1, "clips": [
      {"start": 0, "length": 2, "animation": "09 - thinking"},
      {"start": 1.5, "length": 2, "animation": "18 - win", "loop": true}]},
    {"name": "Music", "type": "Engine.AudioTrack", "clips": [{"start": 0.5, "length": 2, "clip": "rage_music", "volume": 0.5}]},
    {"name": "Cues", "type": "Engine.SignalTrack", "markers": [{"time": 0, "signal": "Begin"}, {"time": 1, "signal": "TimelineMask"}]}
  ]
})";

class BuiltInTracksTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Cutscene");
        // The name has to match the clip named in the Music track, as that is how the sequence
        // refers to it.
        AssetCatalog::Get().Add(AudioClip::Create("rage_music", 44100 * 3, 2, 44100));
        bubble = GameObject::Create("Bubble");
        // Inactive is the state that the Revert setting of the Bubble track has to bring back.
        bubble->SetActive(false);
        girl = GameObject::Create("Girl");
        skeleton = girl->AddComponent<SkeletonAnimation>();
        skeleton->DataAsset = SkeletonDataAsset::Load("girl");
        // The data asset is set first, because Initialize builds the skeleton from it.
        skeleton->Initialize(true);
        probe = girl->AddComponent<CueProbe>();
        girl->AddComponent<SignalReceiver>()->AddReaction("TimelineMask").AddListener([this] { probe->OnMask(); });
        speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // With this off, sound from the speaker can be put down to the audio track.
        speaker->SetPlayOnAwake(false);

        director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetSequence(SequenceAsset::FromJson("Rage", nlohmann::json::parse(kRage), "sequence 'Rage'"));
        // The keys are track names from the sequence. The girl is bound twice, as Body drives her
        // skeleton and Cues her signal receiver.
        director->SetGenericBinding("Bubble", bubble);
        director->SetGenericBinding("Body", girl);
        director->SetGenericBinding("Music", speaker);
        director->SetGenericBinding("Cues", girl);
        // This records signals whether or not there is a reaction to them, so Begin is listed
        // although nothing answers it.
        director->signalEmitted.Add([this](const std::string& s, Object*) { signals.push_back(s); });
    }
    std::string Animation(int track) const
    {
        // An animation track with nothing on it has no current entry, which is returned as empty
        // text.
        TrackEntry* e = skeleton->GetAnimationState()->GetCurrent(track);
        return e ? e->AnimationName() : std::string();
    }

    GameObject* bubble = nullptr;
    GameObject* girl = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    CueProbe* probe = nullptr;
    AudioSource* speaker = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<std::string> signals;
};

TEST_F(BuiltInTracksTest, ActivationFollowsItsClipAndRevertsAfterwards)
{
    director->Play();
    EXPECT_FALSE(bubble->ActiveSelf());
    // At 1.2 s the clip from 1 to 3 is running. Two seconds later, at 3.2 s, it is over.
    E().AdvanceTime(1.2);
    EXPECT_TRUE(bubble->ActiveSelf());
    E().AdvanceTime(2.0);
    EXPECT_FALSE(bubble->ActiveSelf()); // past the clip's end at 3 s
    // Jumping back into the clip must activate the bubble again, so the state follows the time and
    // not just the moment the clip starts.
    director->SetTime(2.0);
    E().Step();
    EXPECT_TRUE(bubble->ActiveSelf());
    director->Stop();
    EXPECT_FALSE(bubble->ActiveSelf()); // as it was before the sequence
}

TEST_F(BuiltInTracksTest, SkeletonClipsSetTheirAnimationsOnTheTrack)
{
    director->Play();
    // No frame has run yet: Play itself already applies the sequence at time 0.
    EXPECT_EQ(Animation(1), "09 - thinking");
    EXPECT_EQ(Animation(0), "");
    E().AdvanceTime(1.6);
    TrackEntry* win = skeleton->GetAnimationState()->GetCurrent(1);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->AnimationName(), "18 - win");
    EXPECT_TRUE(win->Loop());
    EXPECT_FLOAT_EQ(win->MixDuration(), 0.5f); // the overlap of the two clips

    // Evaluating a set time poses the clip's moment.
    director->Pause();
    director->SetTime(3.0);
    director->Evaluate();
    // The clip starts at 1.5, so at 3.0 it is 1.5 s into its animation.
    EXPECT_NEAR(skeleton->GetAnimationState()->GetCurrent(1)->TrackTime(), 1.5f, 1e-5f);
}

TEST_F(BuiltInTracksTest, AudioClipsPlayOnTheBoundSourceAndStopWithTheSequence)
{
    director->Play();
    E().AdvanceTime(0.3);
    EXPECT_FALSE(speaker->isPlaying());
    E().AdvanceTime(0.5);
    ASSERT_TRUE(speaker->clip());
    EXPECT_EQ(speaker->clip()->Name(), "rage_music");
    EXPECT_TRUE(speaker->isPlaying());
    // The clip starts at 0.5 on the timeline, so the sound's own time is the director's time less
    // 0.5.
    EXPECT_NEAR(speaker->time(), director->time() - 0.5, 0.05);
    EXPECT_FLOAT_EQ(speaker->volume(), 0.5f);

    director->Pause();
    EXPECT_FALSE(speaker->isPlaying());
    // Pausing the director pauses the source instead of stopping it, so Resume can carry on.
    EXPECT_TRUE(speaker->isPaused());
    director->Resume();
    EXPECT_TRUE(speaker->isPlaying());

    // A jump moves the sound along.
    director->SetTime(2.0);
    E().Step();
    // The director's 2.0 less the clip's start at 0.5 gives 1.5.
    EXPECT_NEAR(speaker->time(), 1.5, 0.05);
    director->Stop();
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(BuiltInTracksTest, SignalsFireOncePerPassAndNotWhenSkipped)
{
    director->Play();
    // The marker at time 0 fires within Play, before a frame has run.
    EXPECT_EQ(signals, (std::vector<std::string>{"Begin"}));
    E().AdvanceTime(1.5);
    EXPECT_EQ(signals, (std::vector<std::string>{"Begin", "TimelineMask"}));
    EXPECT_EQ(probe->masks, 1);

    // From 0.5 the clock runs to 1.5 and crosses the marker at 1 again, but not the one at 0, so
    // Begin is not repeated.
    director->SetTime(0.5);
    E().AdvanceTime(1.0);
    EXPECT_EQ(probe->masks, 2); // played through again

    director->SetTime(3.5);
    E().Step(); // jumped over nothing new
    // From 3.5, another 1.5 s wraps at the duration of 4 and comes to about 1.0, so Begin and
    // TimelineMask each fire once more.
    director->SetWrapMode(DirectorWrapMode::Loop);
    E().AdvanceTime(1.5); // around the end and past both markers again
    EXPECT_EQ(signals, (std::vector<std::string>{"Begin", "TimelineMask", "TimelineMask", "Begin", "TimelineMask"}));
    EXPECT_EQ(probe->masks, 3);
}

TEST_F(BuiltInTracksTest, AReactionThatStopsTheSequenceEndsItsFrame)
{
    auto data = nlohmann::json::parse(kRage);
    // Index 3 is the Cues track. After has the same time as TimelineMask and stands behind it, so
    // both are due in the same frame and After shows whether the stop takes effect at once.
    data["tracks"][3]["markers"].push_back({{"time", 1.0}, {"signal", "After"}});
    director->SetSequence(SequenceAsset::FromJson("Rage", data, "sequence 'Rage'"));
    director->SetGenericBinding("Cues", girl);
    int stops = 0;
    director->stopped.Add([&](PlayableDirector*) { ++stops; });
    // This listener joins the fixture's reaction to the same signal and stops the director while
    // it is still handling its markers.
    girl->GetComponent<SignalReceiver>()->AddReaction("TimelineMask").AddListener([this] { director->Stop(); });
    director->Play();
    E().AdvanceTime(1.5);
    EXPECT_EQ(signals, (std::vector<std::string>{"Begin", "TimelineMask"}));
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_FALSE(bubble->ActiveSelf());
}

TEST_F(BuiltInTracksTest, ADirectorFromSceneDataPlaysOnAwake)
{
    std::string dir = testing_support::TempDir("content");
    // The track types are written without the Engine prefix, and no duration is given, so it has
    // to come from the content: the larger of 0.5 and 1.
    testing_support::WriteFile(dir + "/sequences/Mask.json", R"({"tracks": [
      {"name": "Cues", "type": "SignalTrack", "markers": [{"time": 0.5, "signal": "TimelineMask"}]},
      {"name": "Bubble", "type": "ActivationTrack", "clips": [{"start": 0, "length": 1}]}]})");
    testing_support::WriteFile(dir + "/scenes/Cut.json", R"({"objects": [
      {"id": "girl", "name": "Girl", "components": [{"type": "Tests.CueProbe"},
        {"type": "Engine.SignalReceiver", "fields": {"reactions": [
          {"signal": "TimelineMask", "calls": [{"target": {"ref": "girl", "component": "Tests.CueProbe"}, "method": "OnMask"}]}]}}]},
      {"id": "bubble", "name": "Bubble", "active": false},
      {"name": "Director", "components": [{"type": "Engine.PlayableDirector", "fields": {
        "sequence": "Mask", "bindings": [{"name": "Cues", "target": {"ref": "girl"}}, {"name": "Bubble", "target": {"ref": "bubble"}}]}}]}
    ]})");
    UseContent(dir);
    E().Scenes().LoadSceneNow("Cut", LoadSceneMode::Single);
    auto* d = FindObjectOfType<PlayableDirector>();
    auto* cue = FindObjectOfType<CueProbe>();
    ASSERT_TRUE(d && cue);
    // The fixture's own director has play on awake turned off, so a playing one must be the one
    // from the scene file.
    EXPECT_TRUE(d->isPlaying());
    EXPECT_DOUBLE_EQ(d->duration(), 1.0); // the end of the last clip or marker
    E().AdvanceTime(0.6);
    EXPECT_EQ(cue->masks, 1);
    EXPECT_TRUE(GameObject::Find("Bubble"));
    // The total is now 1.2 s, past the duration of 1.0, so the director has ended without a call
    // to Stop.
    E().AdvanceTime(0.6);
    EXPECT_FALSE(d->isPlaying());
}

TEST_F(BuiltInTracksTest, TransformClipsCarryTheObjectAndLeaveItAtTheLastEnd)
{
    // The second clip has no from, and its to has just two numbers, so z ends at 0 and not at the
    // -1 of the first clip.
    const char* ride = R"({"duration": 3, "tracks": [{"name": "Rider", "type": "Engine.TransformTrack", "clips": [
        {"start": 0.5, "length": 1, "from": [0, 0, -1], "to": [0, 4, -1]},
        {"start": 2, "length": 0.5, "to": [96, -2]}]}]})";
    GameObject* rider = GameObject::Create("Rider");
    rider->GetTransform()->SetPosition({5, 5, 5});
    director->SetSequence(SequenceAsset::FromJson("Ride", nlohmann::json::parse(ride), "sequence 'Ride'"));
    director->SetGenericBinding("Rider", rider);
    director->Play();
    EXPECT_EQ(rider->GetTransform()->position(), Vector3(5, 5, 5)) << "left alone before the first clip";
    E().AdvanceTime(1.0);
    // At 1.0 s the first clip is half done, so y is halfway from 0 to 4.
    EXPECT_NEAR(rider->GetTransform()->position().y, 2.0f, 0.1f);
    E().AdvanceTime(0.7);
    EXPECT_EQ(rider->GetTransform()->position(), Vector3(0, 4, -1)) << "held at the first clip's end";
    // This brings the time to 2.25, halfway through the second clip, so x is about 48. It moves 96
    // in half a second, or 192 a second, so the tolerance of 3.5 allows for about 0.018 s of frame
    // timing.
    E().AdvanceTime(0.55);
    EXPECT_NEAR(rider->GetTransform()->position().x, 48.0f, 3.5f) << "the second clip starts where the object stands";
    E().AdvanceTime(1.0);
    // The time has passed the duration of 3, and the object stays at the last end instead of going
    // back to 5, 5, 5.
    EXPECT_EQ(rider->GetTransform()->position(), Vector3(96, -2, 0));
    EXPECT_FALSE(Logs().ContainsSubstring("transform clip"));
}

} // namespace
