// Tracks, queueing, mixing, time scales and the order of notices and table calls, on the example
// rig: "idle" 1 s (no events), "walk" 1 s (STEP at 0.5), "action" 0.5 s (events at 0.25 and 0.5),
// "switch" 0 s; idle -> walk mixes over 0.2 s, every other pair switches at once.

#include <gtest/gtest.h>

#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using skeleton_tests::Lines;

namespace
{

class AnimationStateTest : public skeleton_tests::AnimationFixture
{
};

TEST_F(AnimationStateTest, SettingOverAPlayingEntryCallsTablesFirstThenListenersInOrder)
{
    Listen();
    ListenDispose();
    UseTables();
    state->SetAnimation(0, "idle", true);
    EXPECT_EQ(Take(), (Lines{"table start idle", "start idle"}));
    Step(0.25f);
    Take();

    TrackEntry* walk = state->SetAnimation(0, "walk", false);
    EXPECT_EQ(Take(), (Lines{"table interrupt idle", "table start walk", "interrupt idle", "start walk"}));
    EXPECT_EQ(state->GetCurrent(0), walk);
    EXPECT_FLOAT_EQ(walk->MixDuration(), 0.2f);
    ASSERT_NE(walk->MixingFrom(), nullptr);
    EXPECT_EQ(walk->MixingFrom()->AnimationName(), "idle");

    // The old entry ends once the blend is over, after it was applied at least once more.
    Step(0.25f);
    EXPECT_EQ(Take(), Lines{});
    Step(0.25f);
    EXPECT_EQ(Take(), (Lines{"end idle", "dispose idle", "event STEP 1 walk"}));
    EXPECT_EQ(walk->MixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, AnEntryReplacedBeforeItWasEverAppliedIsInterruptedThenEnded)
{
    Listen();
    ListenDispose();
    UseTables();
    state->SetAnimation(0, "idle", true);
    Step(0.25f);
    state->SetAnimation(0, "walk", false);
    Take();

    state->SetAnimation(0, "action", false);
    EXPECT_EQ(Take(), (Lines{"table interrupt walk", "table start action", "interrupt walk", "end walk",
                             "dispose walk", "start action"}));
    // The new entry blends from what the dropped one blended from, without interrupting it again.
    TrackEntry* action = state->GetCurrent(0);
    ASSERT_NE(action->MixingFrom(), nullptr);
    EXPECT_EQ(action->MixingFrom()->AnimationName(), "idle");
    Step(0.25f, 2);
    EXPECT_EQ(Take(), (Lines{"event Sound_Arrival 3 action", "end idle", "dispose idle", "table complete action",
                             "event LayerBack -1 action", "complete action"}));
}

TEST_F(AnimationStateTest, ATableMaySetAnAnimationThatIsInPlaceWhenTheCallReturns)
{
    Listen();
    UseTables();
    start->action = [&](TrackEntry* e) {
        if (e->AnimationName() == "walk")
            state->SetAnimation(0, "action", false);
    };
    state->SetAnimation(0, "idle", true);
    Step(0.25f);
    Take();

    state->SetAnimation(0, "walk", false);
    EXPECT_EQ(Take(), (Lines{"table interrupt idle", "table start walk", "table interrupt walk", "table start action",
                             "interrupt idle", "start walk", "interrupt walk", "end walk", "start action"}));
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "action");
}

TEST_F(AnimationStateTest, ListenersMaySetAnimationsAndRemoveThemselvesWithoutLosingNotices)
{
    Listen();
    UseTables();
    Event<TrackEntry*>::Token once = 0;
    once = state->OnComplete.Add([&](TrackEntry* e) {
        journal.push_back("once " + e->AnimationName());
        state->OnComplete.Remove(once);
        state->SetAnimation(0, "walk", true);
        state->SetAnimation(1, "GRAB_in", false);
    });
    state->SetAnimation(0, "action", false);
    Step(0.25f);
    Take();
    Step(0.25f);
    // A listener's own calls reach the tables at once; their notices join the queue behind those
    // still pending.
    EXPECT_EQ(Take(), (Lines{"table complete action", "event LayerBack -1 action", "complete action", "once action",
                             "table interrupt action", "table start walk", "table start GRAB_in",
                             "interrupt action", "start walk", "start GRAB_in @1"}));
    state->SetAnimation(0, "action", false);
    Step(0.5f);
    Take();
    Step(0.5f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "once action"), 0);
}

TEST_F(AnimationStateTest, CompletionsComeOncePerPassForEachKindOfEntry)
{
    struct Case
    {
        const char* animation;
        bool loop;
        int steps;
        int completions;
    };
    // 0.25 s steps: a one-shot completes once at its end, a loop at every loop end, a zero-length
    // loop at every application.
    const Case cases[] = {
        {"walk", false, 12, 1},
        {"walk", true, 12, 3},
        {"action", true, 5, 2},
        {"switch", true, 4, 4},
        {"switch", false, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.animation) + (c.loop ? " looping" : " once"));
        Fresh();
        UseTables();
        int completions = 0;
        state->OnComplete.Add([&](TrackEntry*) { ++completions; });
        state->SetAnimation(0, c.animation, c.loop);
        Step(0.25f, c.steps);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("table complete ") + c.animation),
                  c.completions);
    }
}

TEST_F(AnimationStateTest, AnEventReachesItsListenersOncePerPassWithItsValues)
{
    std::vector<std::string> general;
    std::vector<float> times;
    state->OnEvent.Add([&](TrackEntry* e, const SkeletonEvent& ev) {
        general.push_back(ev.Name());
        times.push_back(e->TrackTime());
    });
    TrackEntry* walk = state->SetAnimation(0, "walk", true);
    int own = 0;
    walk->OnEvent.Add([&](TrackEntry*, const SkeletonEvent& ev) {
        EXPECT_TRUE(general.empty() || general.size() == static_cast<size_t>(own)) << "own listeners run first";
        EXPECT_EQ(ev.Int(), 1);
        EXPECT_FLOAT_EQ(ev.time, 0.5f);
        ++own;
    });
    Step(0.25f, 12);
    EXPECT_EQ(general, (Lines{"STEP", "STEP", "STEP"}));
    EXPECT_EQ(own, 3);
    EXPECT_EQ(times, (std::vector<float>{0.5f, 1.5f, 2.5f}));

    // Declared defaults fill what a key leaves out.
    Fresh();
    std::vector<std::string> values;
    state->OnEvent.Add([&](TrackEntry*, const SkeletonEvent& ev) {
        values.push_back(Str(ev.Name(), " ", ev.Int(), " ", ev.Float(), " ", ev.String()));
    });
    state->SetAnimation(0, "action", false);
    Step(0.25f, 3);
    EXPECT_EQ(values, (Lines{"Sound_Arrival 3 0.5 arrive", "LayerBack -1 0 "}));
}

TEST_F(AnimationStateTest, ATrackTimeSetToTheDurationShowsTheLastFrameAndCompletesOnTheNextUpdate)
{
    Listen();
    TrackEntry* walk = state->SetAnimation(0, "walk", false);
    walk->SetTrackTime(walk->AnimationDuration());
    EXPECT_TRUE(walk->IsComplete());
    Take();
    Step(1.0f / 60.0f);
    EXPECT_EQ(Take(), (Lines{"event STEP 1 walk", "complete walk"}));
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->x, 2.0f);
    Step(1.0f / 60.0f, 3);
    EXPECT_EQ(Take(), Lines{});

    // Far past the end: still exactly one completion, on the last frame.
    state->ClearTrack(0);
    walk = state->SetAnimation(0, "walk", false);
    Step(0.25f);
    walk->SetTrackTime(100500.0f);
    Take();
    Step(0.0f);
    Step(0.25f);
    EXPECT_EQ(Take(), (Lines{"event STEP 1 walk", "complete walk"}));
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->x, 2.0f);
}

TEST_F(AnimationStateTest, ATrackTimeMovedBackPlaysTheEventsAgain)
{
    Listen();
    TrackEntry* walk = state->SetAnimation(0, "walk", false);
    Step(0.25f, 4);
    Take();
    walk->SetTrackTime(0.4f);
    Step(0.25f, 3);
    EXPECT_EQ(Take(), (Lines{"event STEP 1 walk", "complete walk"}));

    // Back onto an event's own time: it fires again; a loop moved back does not wrap.
    TrackEntry* action = state->SetAnimation(0, "action", true);
    Step(0.25f, 3);
    Take();
    action->SetTrackTime(0.25f);
    Step(0.0f);
    EXPECT_EQ(Take(), (Lines{"event Sound_Arrival 3 action"}));
}

TEST_F(AnimationStateTest, AQueuedEntryTakesOverAfterItsDelayWithInterruptThenStart)
{
    struct Case
    {
        const char* name;
        float delay;
        int stepsBeforeTakeover; // 0.25 s steps while the first entry stays current
        float trackTimeAtTakeover;
    };
    // A positive delay counts from the start of the previous entry; zero or less from its end,
    // less the mix (idle -> walk mixes over 0.2 s, so the blend ends when idle does).
    const Case cases[] = {
        {"delay 0.5 from the start", 0.5f, 2, 0.25f},
        {"delay 0 from the end less the mix", 0.0f, 4, 0.45f},
        {"delay -0.1 before the end", -0.1f, 3, 0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        Listen();
        UseTables();
        state->SetAnimation(0, "idle", false);
        TrackEntry* walk = state->AddAnimation(0, "walk", false, c.delay);
        EXPECT_EQ(Take(), (Lines{"table start idle", "start idle"}));
        EXPECT_EQ(state->GetCurrent(0)->Next(), walk);
        Step(0.25f, c.stepsBeforeTakeover);
        EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "idle");
        Take();
        Step(0.25f);
        ASSERT_EQ(state->GetCurrent(0), walk);
        Lines notices = Take();
        std::erase(notices, "complete idle");
        std::erase(notices, "table complete idle");
        EXPECT_EQ(notices, (Lines{"table interrupt idle", "table start walk", "interrupt idle", "start walk"}));
        EXPECT_NEAR(walk->TrackTime(), c.trackTimeAtTakeover, 1e-5f);
    }
}

TEST_F(AnimationStateTest, QueueingOnAnEmptyTrackStartsAtOnceAndWaitsItsDelay)
{
    Listen();
    TrackEntry* walk = state->AddAnimation(2, "walk", false, 0.5f);
    EXPECT_EQ(Take(), (Lines{"start walk @2"}));
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.0f);
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.75f);
    EXPECT_EQ(Take(), (Lines{"event STEP 1 walk @2"}));
}

TEST_F(AnimationStateTest, ReplacingAnEntryDisposesWhatWasQueuedBehindIt)
{
    Listen();
    ListenDispose();
    state->SetAnimation(0, "idle", false);
    state->AddAnimation(0, "walk", false, 0.0f);
    state->AddAnimation(0, "action", false, 0.0f);
    Step(0.25f);
    Take();
    state->SetAnimation(0, "GRAB_in", false);
    EXPECT_EQ(Take(), (Lines{"dispose walk", "dispose action", "interrupt idle", "start GRAB_in"}));
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesAndMinusOnePlaysBackwardsWithoutNotices)
{
    Listen();
    TrackEntry* walk = state->SetAnimation(0, "walk", false);
    walk->SetTimeScale(0.0f);
    Step(0.25f, 8);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.0f);
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->x, 0.0f);

    walk->SetTimeScale(-1.0f);
    walk->SetTrackTime(1.0f);
    Take();
    Step(0.25f);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.75f);
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->x, 1.5f);
    Step(0.25f, 6);
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->x, 0.0f);
    EXPECT_EQ(Take(), Lines{}) << "playing backwards passes events and the end silently";

    // The state's own scale multiplies every track; a negative one runs them backwards too.
    walk->SetTimeScale(1.0f);
    walk->SetTrackTime(0.5f);
    TrackEntry* grab = state->SetAnimation(1, "GRAB_in", false);
    Take();
    state->SetTimeScale(0.0f);
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.5f);
    EXPECT_FLOAT_EQ(grab->TrackTime(), 0.0f);
    state->SetTimeScale(-1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(walk->TrackTime(), 0.25f);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(AnimationStateTest, EntriesBeingMixedOutStillFireEventsAndCompletions)
{
    Listen();
    UseTables();
    TrackEntry* walk = state->SetAnimation(0, "walk", false);
    Step(0.25f, 3);
    TrackEntry* idle = state->SetAnimation(0, "idle", true);
    idle->SetMixDuration(0.5f);
    Take();
    Step(0.25f);
    EXPECT_EQ(Take(), (Lines{"table complete walk", "complete walk"}));
    EXPECT_EQ(idle->MixingFrom(), walk);

    // Without a blend the replaced entry goes silently.
    Fresh();
    Listen();
    state->SetAnimation(0, "walk", false);
    Step(0.25f, 3);
    state->SetAnimation(0, "action", false)->SetMixDuration(0.0f);
    Take();
    Step(0.25f, 2);
    EXPECT_EQ(Take(), (Lines{"event Sound_Arrival 3 action", "end walk", "event LayerBack -1 action",
                             "complete action"}));
}

TEST_F(AnimationStateTest, MixingBlendsThePosesOverTheMixDuration)
{
    Bone* body = skeleton->FindBone("body");
    state->SetAnimation(0, "idle", true);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(body->rotation, 20.0f);
    state->SetAnimation(0, "walk", true);
    Step(0.1f);
    // Half-way through the 0.2 s blend: idle's rotation (16 at 0.6 s) at half weight, walk's x
    // (0.2 at 0.1 s) at half weight.
    EXPECT_NEAR(body->rotation, 8.0f, 1e-4f);
    EXPECT_NEAR(body->x, 0.1f, 1e-5f);
    Step(0.1f, 2);
    EXPECT_NEAR(body->rotation, 0.0f, 1e-4f);
    EXPECT_NEAR(body->x, 0.6f, 1e-5f);
}

TEST_F(AnimationStateTest, EmptyAnimationsAndClearingLeaveTheTracksEmpty)
{
    Listen();
    UseTables();
    state->SetAnimation(0, "idle", true);
    state->SetAnimation(1, "walk", true);
    Step(0.25f);
    Take();

    // Fading to empty interrupts, blends out over the mix and then empties the track.
    state->SetEmptyAnimation(1, 0.5f);
    EXPECT_EQ(Take(), (Lines{"table interrupt walk", "table start <empty>", "interrupt walk @1", "start <empty> @1"}));
    Step(0.25f, 4);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    Lines faded = Take();
    EXPECT_NE(std::find(faded.begin(), faded.end(), "end walk @1"), faded.end());
    EXPECT_EQ(faded.back(), "end <empty> @1");

    // The empty animation with no mix puts the pose back to the setup pose at once.
    state->SetEmptyAnimation(0, 0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(skeleton->FindBone("body")->rotation, 0.0f);

    // Clearing ends the entries at once, without an interrupt, and drops the queue.
    state->SetAnimation(0, "idle", true);
    state->AddAnimation(0, "walk", false, 0.0f);
    state->SetAnimation(3, "action", false);
    Step(0.25f);
    Take();
    state->ClearTrack(3);
    EXPECT_EQ(Take(), (Lines{"end action @3"}));
    state->ClearTracks();
    EXPECT_EQ(Take(), (Lines{"end idle", "end <empty>"}));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(state->GetCurrent(t), nullptr);

    // A fade of every track at once.
    state->SetAnimation(0, "idle", true);
    state->SetAnimation(2, "walk", true);
    Step(0.25f);
    state->SetEmptyAnimations(0.3f);
    Step(0.25f, 4);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->GetCurrent(2), nullptr);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksAreLoggedAndChangeNothing)
{
    Listen();
    state->SetAnimation(0, "idle", true);
    Take();
    TrackEntry* missing = state->SetAnimation(0, "Idle", true);
    ASSERT_NE(missing, nullptr);
    missing->SetTimeScale(0.0f);
    EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_NE(state->AddAnimation(1, "no such", false, 0.0f), nullptr);
    EXPECT_NE(state->SetAnimation(-1, "walk", false), nullptr);
    EXPECT_NE(state->SetEmptyAnimation(AnimationState::kMaxTracks, 0.1f), nullptr);
    state->ClearTrack(-3);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_TRUE(Logs().Contains("skeleton 'rig' (example_rig): no animation 'Idle' to play on track 0"));
    EXPECT_TRUE(Logs().ContainsSubstring("no animation 'no such'"));
    EXPECT_TRUE(Logs().ContainsSubstring("track -1 is out of range"));
    EXPECT_EQ(Logs().Count(LogLevel::Error), 5u);
}

TEST_F(AnimationStateTest, AnEntryKeptPastItsEndIsNeverFreedAndASharedReferenceKeepsItOwn)
{
    TrackEntry* first = state->SetAnimation(0, "walk", false);
    std::shared_ptr<TrackEntry> held = state->SetAnimation(1, "action", false)->shared_from_this();
    state->ClearTracks();
    // Both are gone from the tracks; reading them is still safe.
    EXPECT_EQ(held->AnimationName(), "action");
    EXPECT_GE(first->TrackTime(), 0.0f);
    for (int i = 0; i < 10; ++i)
    {
        state->SetAnimation(0, "idle", false);
        state->SetAnimation(1, "GRAB_in", false);
        state->ClearTracks();
    }
    EXPECT_EQ(held->AnimationName(), "action");
}

} // namespace
