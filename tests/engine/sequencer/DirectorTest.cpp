/*
 * Plays a small JSON sequence through a PlayableDirector and checks what reaches a custom track
 * whose mixer and clip states mainly record their calls. The fixture points g_log at its own
 * ProbeLog before it builds the scene, because the probe hooks write through that pointer without
 * a null check. Frames flow from the director into ProbeMixer::ProcessFrame, which appends each
 * one to the log, and the tests read the newest through Last(). Starts, stops and mixer lifetimes
 * show up as counters, and the director's stopped event as the count in stops.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceTrackRegistry.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// A custom track kind that records what the sequencer hands it.
struct ProbeLog
{
    int mixersMade = 0;
    int mixersDestroyed = 0;
    int statesStarted = 0;
    int statesStopped = 0;
    // Null both before a mixer is destroyed and when the destroyed mixer had no binding, so read
    // it together with mixersDestroyed.
    Object* destroyedBinding = nullptr;
    std::vector<TrackFrame> frames;
};
ProbeLog* g_log = nullptr;

class ProbeState : public ClipState
{
    ENGINE_RECORD_BASE(ProbeState, ClipState)

public:
    std::string label;
    Handle<GameObject> target;
    bool refuseStart = false;
    // Stays at -1 until the state is started. It is not registered as a field below, so it is no
    // part of the template data.
    double startedDuration = -1.0;
    bool OnSequenceStart(const ClipStart& start) override
    {
        // Counted before the refusal is returned, so a refused start adds to statesStarted too.
        ++g_log->statesStarted;
        startedDuration = start.duration;
        return !refuseStart;
    }
    void OnSequenceStop() override { ++g_log->statesStopped; }
};
// The registered names are the keys that the "template" objects in kSequence use.
ENGINE_DEFINE_CLASS(ProbeState, "Tests.ProbeState")
{
    builder.Field("label", &ProbeState::label);
    builder.Field("target", &ProbeState::target);
    builder.Field("refuseStart", &ProbeState::refuseStart);
}

class ProbeMixer : public TrackMixer
{
public:
    ProbeMixer() { ++g_log->mixersMade; }
    void ProcessFrame(const TrackFrame& frame) override { g_log->frames.push_back(frame); }
    void OnDestroy(Object* binding) override
    {
        ++g_log->mixersDestroyed;
        g_log->destroyedBinding = binding;
    }
};

class ProbeTrack : public TrackOf<ProbeState, ProbeMixer, SpriteRenderer>
{
};
// This name must match the "type" of the Fade track in kSequence, while the second track there
// names a kind that is deliberately unknown.
ENGINE_SEQUENCE_TRACK(ProbeTrack, "Tests.ProbeTrack")

// Two clips overlapping from 3 to 4; the second starts 0.5 s into its content.
const char* kSequence = R"({
  "duration": 8,
  "tracks": [
    {"name": "Fade", "type": "Tests.ProbeTrack", "clips": [
      {"start": 0, "length": 4, "template": {"label": "first", "target": {"ref": "Props/Lamp"}}},
      {"start": 3, "length": 4, "clipIn": 0.5, "template": {"label": "second"}}]},
    {"name": "Missing", "type": "Tests.NoSuchTrack", "clips": [{"start": 0, "length": 1}]}]
})";

class DirectorTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_log = &log;
        E().Scenes().CreateScene("Cutscene");
        girl = GameObject::Create("Girl");
        sprite = girl->AddComponent<SpriteRenderer>();
        GameObject* props = GameObject::Create("Props");
        lamp = GameObject::Create("Lamp");
        // The parent makes the path Props/Lamp, which the first clip's "ref" names, so it must be
        // in place before a sequence resolves that reference.
        lamp->GetTransform()->SetParent(props->GetTransform(), false);
        lamp->SetActive(false); // references reach inactive objects too
        director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->SetPlayOnAwake(false);
        director->SetSequence(SequenceAsset::FromJson("Intro", nlohmann::json::parse(kSequence), "sequence 'Intro'"));
        // The binding is found by track name, and it is given as the whole object although the
        // track receives its SpriteRenderer.
        director->SetGenericBinding("Fade", girl);
        director->stopped.Add([this](PlayableDirector*) { ++stops; });
    }
    void TearDown() override
    {
        // The engine goes down while g_log is still set, so hooks that run during teardown still
        // have a log to write to.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    // Needs at least one recorded frame, as back() on an empty vector is undefined.
    const TrackFrame& Last() const { return log.frames.back(); }

    ProbeLog log;
    GameObject* girl = nullptr;
    GameObject* lamp = nullptr;
    SpriteRenderer* sprite = nullptr;
    PlayableDirector* director = nullptr;
    int stops = 0;
};

TEST_F(DirectorTest, OverlappingClipsGetWeightsAndLocalTimes)
{
    struct Case
    {
        double time;
        float w0;
        double t0;
        float w1;
        double t1;
    };
    // Weights cross over in the shared second: at 3.25 the second clip has (3.25 - 3) / 1 = 0.25
    // and the first keeps 0.75. Local time is time - start + clipIn, so the second clip is at 3.25
    // - 3 + 0.5 = 0.75. Its end at 7 s holds it at 4 + 0.5 = 4.5.
    const Case cases[] = {
        {1.0, 1.0f, 1.0, 0.0f, 0.5},   // only the first; the second waits at its start
        {3.25, 0.75f, 3.25, 0.25f, 0.75},
        {3.5, 0.5f, 3.5, 0.5f, 1.0},
        {4.0, 0.0f, 4.0, 1.0f, 1.5},
        {7.5, 0.0f, 4.0, 0.0f, 4.5},   // both held at their ends
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        // Evaluate samples the set time without Play, which is why the frames say they are not
        // playing.
        director->SetTime(c.time);
        director->Evaluate();
        const TrackFrame& f = Last();
        ASSERT_EQ(f.inputs.size(), 2u);
        EXPECT_FLOAT_EQ(f.inputs[0].weight, c.w0);
        EXPECT_DOUBLE_EQ(f.inputs[0].localTime, c.t0);
        EXPECT_FLOAT_EQ(f.inputs[1].weight, c.w1);
        EXPECT_DOUBLE_EQ(f.inputs[1].localTime, c.t1);
        EXPECT_FALSE(f.playing);
    }
}

TEST_F(DirectorTest, ClipStatesAreCopiedFromTheirTemplatesAndTheTrackGetsItsBinding)
{
    director->Play();
    ASSERT_FALSE(log.frames.empty());
    // The reference points into log.frames and may dangle once another frame is pushed, so it is
    // not used after the second Play below.
    const TrackFrame& f = Last();
    EXPECT_EQ(f.binding, sprite); // the component the track kind asks for
    auto* first = f.inputs[0].State<ProbeState>();
    auto* second = f.inputs[1].State<ProbeState>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->label, "first");
    EXPECT_EQ(first->target.Get(), lamp);
    EXPECT_EQ(second->label, "second");
    // The state is told the clip's length of 4, not reduced by its clipIn of 0.5.
    EXPECT_DOUBLE_EQ(second->startedDuration, 4.0);
    EXPECT_EQ(log.statesStarted, 2);
    EXPECT_EQ(log.mixersMade, 1); // one per track of the known kind
    EXPECT_TRUE(Logs().ContainsSubstring("no track kind 'Tests.NoSuchTrack'"));

    // Bound to an object without the component: the track runs with no binding.
    director->Stop();
    director->SetGenericBinding("Fade", lamp);
    director->Play();
    EXPECT_EQ(Last().binding, nullptr);
}

TEST_F(DirectorTest, SettingTheTimeToTheEndAndStoppingGivesTheStoppedNotice)
{
    director->Play();
    E().AdvanceTime(1.0);
    EXPECT_NEAR(director->time(), 1.0, 1.0 / 60.0);
    // No game time passes between this and Stop, so the notice comes from the explicit stop and
    // not from a natural end.
    director->SetTime(director->duration());
    director->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(log.mixersDestroyed, 1);
    EXPECT_EQ(log.destroyedBinding, sprite);
    EXPECT_EQ(log.statesStopped, 2);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(director->time(), 0.0);

    // Stopping what is not playing says nothing.
    director->Stop();
    EXPECT_EQ(stops, 1);
}

TEST_F(DirectorTest, WrapModesAtTheEnd)
{
    // Here stops counts the notices before the explicit Stop that closes each round. None ends
    // once and rewinds to 0, Hold stays playing at 8, and Loop carries the rest over: 10 - 8 = 2.
    struct Case
    {
        DirectorWrapMode mode;
        bool playing;
        double time;
        int stops;
    };
    // 10 s of game time over an 8 s sequence.
    const Case cases[] = {
        {DirectorWrapMode::None, false, 0.0, 1},
        {DirectorWrapMode::Hold, true, 8.0, 0},
        {DirectorWrapMode::Loop, true, 2.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        stops = 0;
        log.frames.clear();
        director->SetWrapMode(c.mode);
        director->Play();
        E().AdvanceTime(10.0);
        EXPECT_EQ(director->isPlaying(), c.playing);
        EXPECT_NEAR(director->time(), c.time, 1.0 / 30.0);
        EXPECT_EQ(stops, c.stops);
        // Hold and Loop are still playing here, so without this the next round would not begin
        // from the start.
        director->Stop();
    }
    // A natural end shows the last frame before stopping.
    director->SetWrapMode(DirectorWrapMode::None);
    director->Play();
    E().AdvanceTime(9.0);
    // Nine seconds have passed, but the last recorded frame is at the sequence's end, not at 9 or
    // at the rewound 0.
    EXPECT_DOUBLE_EQ(Last().time, 8.0);
}

TEST_F(DirectorTest, EachPlayBuildsOneMixerPerTrackAndPauseHoldsTime)
{
    director->Play();
    E().AdvanceTime(0.5);
    director->Pause();
    double at = director->time();
    size_t frames = log.frames.size();
    E().AdvanceTime(1.0);
    EXPECT_EQ(director->time(), at);
    EXPECT_EQ(log.frames.size(), frames);
    director->Play(); // resumes
    E().Step();
    EXPECT_GT(director->time(), at);

    director->RebuildGraph();
    // The first Play made one mixer and resuming made none, so the rebuild accounts for the
    // second, after destroying the first.
    EXPECT_EQ(log.mixersMade, 2);
    EXPECT_EQ(log.mixersDestroyed, 1);
    EXPECT_TRUE(director->isPlaying());
    director->Stop();
    director->Play();
    EXPECT_EQ(log.mixersMade, 3);
    EXPECT_EQ(log.mixersDestroyed, 2);
}

TEST_F(DirectorTest, AClipStateThatRefusesTheStartStopsIt)
{
    auto data = nlohmann::json::parse(kSequence);
    data["tracks"][0]["clips"][1]["template"]["refuseStart"] = true;
    director->SetSequence(SequenceAsset::FromJson("Broken", data, "sequence 'Broken'"));
    director->Play();
    EXPECT_FALSE(director->isPlaying());
    // The mixer already exists when the clip refuses, so a failed start has to destroy it as well.
    EXPECT_EQ(log.mixersDestroyed, 1);
    EXPECT_TRUE(Logs().ContainsSubstring("the sequence cannot start"));
}

TEST_F(DirectorTest, DeactivatingTheDirectorStopsIt)
{
    director->Play();
    director->GetGameObject()->SetActive(false);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(log.mixersDestroyed, 1);
    director->Play(); // inactive: refused
    EXPECT_FALSE(director->isPlaying());
}

} // namespace
