/*
 * Checks how a SoundHelperObject plays named clips through a pool of audio sources: which source a
 * sound gets, how loops, volumes and pitch are set, and how it answers the volume and pause events
 * of AudioManager. Tests send it calls such as OnSoundEvent and compare clip names and playing
 * flags in pool order. Settings go in through a lambda that the fixture runs while the object is
 * inactive, so they are in place when start-up sounds and event handlers are set up. Time passes
 * only through Step and AdvanceTime, so sounds end and fades move at known points.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/core/audio/SoundFixture.h"

using engine::AudioSource;
using engine::LogLevel;

namespace
{

class SoundHelperObjectTest : public SoundFixture
{
};

// ---- the pool ----

struct PoolCase
{
    const char* name;
    // Largest number of sources in the pool; 0 means no limit.
    int limit;
    // Sound names played in turn, a frame apart; "pause:<name>" pauses that sound, "wait" lets 2 s pass.
    std::vector<std::string> actions;
    // The expected pool after the last action: clips[i] and playing[i] describe the same source.
    std::vector<std::string> clips;
    std::vector<bool> playing;
};

class PoolRule : public SoundHelperObjectTest, public ::testing::WithParamInterface<PoolCase>
{
};

TEST_P(PoolRule, TakesAnIdleOrPausedSourceThenGrowsUpToTheLimit)
{
    const PoolCase& c = GetParam();
    SoundHelperObject* h = Helper("H", {{"long1", 10}, {"long2", 10}, {"short", 1}},
                                  [&](SoundHelperObject& s) { s.SoundsLimit = c.limit; });
    for (const std::string& a : c.actions)
    {
        // Two seconds end the 1 s sound "short" but leave the 10 s sounds running.
        if (a == "wait")
            E().AdvanceTime(2.0);
        else if (a.rfind("pause:", 0) == 0)
            h->OnSoundPauseEvent(a.substr(6));
        else
            h->OnSoundEvent(a);
        E().Step();
    }
    EXPECT_EQ(Clips(h), c.clips);
    EXPECT_EQ(Playing(h), c.playing);
}

// In the last case "short" ends during the first wait and its source goes to "long1". After the
// second wait "long1" still has about 8 s left, so the next "short" needs a second source. In the
// case before it, "long1" is paused and loses its source to "short", which keeps the pool at one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolRule,
    ::testing::Values(
        // At the limit the newest source is taken over: the second long sound is cut.
        PoolCase{"AtTheLimitTheLastSourceIsCut", 2, {"long1", "long2", "short"}, {"long1", "short"}, {true, true}},
        PoolCase{"NoLimitGrows", 0, {"long1", "long2", "short"}, {"long1", "long2", "short"}, {true, true, true}},
        PoolCase{"APausedSourceCountsAsFree", 0, {"long1", "pause:long1", "short"}, {"short"}, {true}},
        PoolCase{"AFinishedSourceIsReused", 0, {"short", "wait", "long1", "wait", "short"}, {"long1", "short"}, {true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundHelperObjectTest, AnUnknownNamePlaysNothingAndAddsAtMostOneIdleSource)
{
    SoundHelperObject* h = Helper("H", {{"long1", 10}});
    h->OnSoundEvent("long1");
    h->OnSoundEvent("nope");
    h->OnSoundEvent("Long1"); // names are case-sensitive
    h->OnSoundEvent("nope", false, 0, 0, 2.0f);
    // The source is taken before the name is found to be unknown: with "long1" busy, the first
    // "nope" adds a second one. It stays idle without a clip, so the next two calls take it again
    // and the pool stops at two.
    EXPECT_EQ(Clips(h), (std::vector<std::string>{"long1", ""}));
    EXPECT_EQ(Playing(h), (std::vector<bool>{true, false}));
    EXPECT_EQ(Logs().Count(LogLevel::Warning) + Logs().Count(LogLevel::Error), 0u)
        << ::testing::PrintToString(Logs().Texts());
}

TEST_F(SoundHelperObjectTest, NumberedVariantsAndTheirOwnRelativeVolumes)
{
    // The 0.1 of the plain "click" is there to be noticed: "click1" has no entry of its own and
    // must play at 1.0, not at 0.1.
    SoundHelperObject* h = Helper("H", {{"click1", 1}, {"click2", 1}, {"click", 1}}, [](SoundHelperObject& s) {
        s.AudioClipToRelativeDictionary.Set("click", 0.1f);
        s.AudioClipToRelativeDictionary.Set("click2", 0.5f);
    });
    std::set<std::string> heard;
    // If both variants are equally likely, forty draws all but rule out that one of them is never
    // heard.
    for (int i = 0; i < 40; ++i)
    {
        h->OnSoundEvent("click", true, 1, 2);
        AudioSource* s = h->Sources().back();
        ASSERT_TRUE(s->isPlaying());
        heard.insert(s->clip()->Name());
        // A numbered name takes its own relative entry, not the plain name's.
        EXPECT_FLOAT_EQ(s->volume(), s->clip()->Name() == "click2" ? 0.5f : 1.0f);
        // Frees the source, so the next round takes it again and back() stays the one that has
        // just been started.
        h->OnSoundStopEvent(s->clip()->Name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"click1", "click2"}));

    // Both bounds are inclusive, so 2 to 2 leaves only "click2".
    h->OnSoundEvent("click", true, 2, 2);
    EXPECT_EQ(h->Requested().back(), "click2");

    size_t silent = 0;
    for (int i = 0; i < 40; ++i)
    {
        h->OnSoundEvent("click", true, 1, 3); // there is no "click3"
        // Requested also records names that have no clip, which is the one trace "click3" leaves.
        // The comparison adds 1 or 0.
        silent += h->Requested().back() == "click3";
        for (AudioSource* s : h->Sources())
            s->Stop();
    }
    // With three equally likely numbers, the chance of forty draws without a 3 is about one in ten
    // million.
    EXPECT_GT(silent, 0u);
    EXPECT_LE(h->Sources().size(), 2u);
}

TEST_F(SoundHelperObjectTest, OneShotOffsetAndRandomPitch)
{
    SoundHelperObject* h = Helper("H", {{"fly", 5}}, [](SoundHelperObject& s) { s.RandomPitch = true; });
    // The last argument is the start offset in seconds. No frame runs before the time is read, so
    // it still stands at 1.0.
    h->OnSoundEvent("fly", false, 0, 0, 1.0f);
    AudioSource* s = h->Sources()[0];
    EXPECT_NEAR(s->time(), 1.0f, 1e-3);
    EXPECT_GE(s->pitch(), 0.95f);
    EXPECT_LE(s->pitch(), 1.05f);
    EXPECT_FALSE(s->loop());
}

// ---- loops ----

TEST_F(SoundHelperObjectTest, LoopsStartOnceAndTheTwoWaysOfStoppingThem)
{
    SoundHelperObject* h = Helper("H", {{"amb", 4}, {"wind", 4}});
    h->OnSoundLoopEvent("amb", true);
    E().AdvanceTime(1.0);
    AudioSource* amb = h->GetSourceByClipName("amb");
    ASSERT_NE(amb, nullptr);
    // One second into the loop, a restart would show as a time of 0.
    float before = amb->time();
    h->OnSoundLoopEvent("amb", true);
    EXPECT_EQ(h->Sources().size(), 1u) << "a running loop is never restarted";
    EXPECT_FLOAT_EQ(amb->time(), before);
    EXPECT_TRUE(amb->loop());

    // Stopped by name, the loop keeps its flag and starts again when the object is enabled.
    h->OnSoundStopEvent("amb");
    EXPECT_FALSE(amb->isPlaying());
    // Switching the object off and on disables and enables the helper, which starts every pool
    // source that still has its loop flag. Stopping by name leaves that flag set; OnSoundLoopEvent
    // with false clears it.
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    EXPECT_TRUE(amb->isPlaying());
    EXPECT_NEAR(amb->time(), 0.0f, 1e-3) << "from the start";

    // Stopped as a loop, it stays stopped.
    h->OnSoundLoopEvent("amb", false);
    EXPECT_FALSE(amb->loop());
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    EXPECT_FALSE(amb->isPlaying());

    h->OnSoundLoopEvent("missing", true);
    h->OnSoundLoopEvent("missing", false);
    EXPECT_EQ(h->Sources().size(), 1u);
}

TEST_F(SoundHelperObjectTest, StartUpSoundsAndOneShotsAreNotResumedOnEnable)
{
    // Both lists are filled before the object is activated, as that is when they are played. The
    // looped sounds take their sources first.
    SoundHelperObject* h = Helper("H", {{"amb", 4}, {"hello", 0.5f}}, [](SoundHelperObject& s) {
        s.ToPlayOnStartWithLoop = engine::Array<std::string>::Of({"amb"});
        s.ToPlayOnStartWithoutLoop = engine::Array<std::string>::Of({"hello"});
    });
    EXPECT_EQ(Clips(h), (std::vector<std::string>{"amb", "hello"}));
    EXPECT_EQ(Playing(h), (std::vector<bool>{true, true}));
    EXPECT_TRUE(h->Sources()[0]->loop());
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    // No time has passed, so the 0.5 s "hello" was cut off by the disabling and hadn't ended. It
    // stays silent because its source has no loop flag.
    EXPECT_EQ(Playing(h), (std::vector<bool>{true, false}));
}

// ---- volumes ----

TEST_F(SoundHelperObjectTest, RelativeVolumeFadesRunOnScaledTime)
{
    SoundHelperObject* h = Helper("H", {{"music", 100}}, [](SoundHelperObject& s) {
        s.AudioClipToRelativeDictionary.Set("music", 1.0f);
    });
    h->OnSoundLoopEvent("music", true);
    AudioSource* music = h->GetSourceByClipName("music");

    // A duration of 0 sets the value within the call, with no frame needed.
    h->SetRelativeVolume("music", 0.2f, 0.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f) << "at once";

    h->SetRelativeVolume("music", 1.0f, 1.0f);
    E().AdvanceTime(0.5);
    float halfway = h->AudioClipToRelativeDictionary.At("music");
    // The fade goes from 0.2 to 1.0 in one second, so half a second in it stands at 0.2 + 0.8 *
    // 0.5 = 0.6. The tolerance of 0.03 allows for about 0.04 s of frame rounding. The fade moves
    // the dictionary entry itself, and the source's volume follows it.
    EXPECT_NEAR(halfway, 0.6f, 0.03f);
    engine::Time::SetTimeScale(0.0f);
    E().Step(30);
    EXPECT_FLOAT_EQ(h->AudioClipToRelativeDictionary.At("music"), halfway) << "stands still at time scale 0";
    engine::Time::SetTimeScale(1.0f);
    // Half a second of the fade is left; 0.6 s goes past its end, and the value must stop at
    // exactly 1.0.
    E().AdvanceTime(0.6);
    EXPECT_FLOAT_EQ(h->AudioClipToRelativeDictionary.At("music"), 1.0f);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);

    // A name without a relative entry changes nothing and gains no entry.
    Logs().Clear();
    h->SetRelativeVolume("other", 0.5f, 0.0f);
    EXPECT_FALSE(h->AudioClipToRelativeDictionary.ContainsKey("other"));
    EXPECT_EQ(Logs().Count(LogLevel::Info), 1u);
}

TEST_F(SoundHelperObjectTest, TheGlobalVolumeTimesEachRelativeFactor)
{
    SoundHelperObject* h = Helper("H", {{"a", 10}, {"b", 10}}, [](SoundHelperObject& s) {
        s.AudioClipToRelativeDictionary.Set("a", 0.5f);
    });
    h->OnSoundEvent("a");
    h->OnSoundEvent("b");
    // Sits on the same object but never gets a clip from the helper, so neither the global volume
    // nor a factor reaches it.
    AudioSource* unmapped = h->GetGameObject()->AddComponent<AudioSource>();
    unmapped->SetVolume(0.9f);
    manager->SetSoundVolume(0.4f);
    // The global 0.4 times the factor 0.5 gives 0.2; "b" has no entry and counts as factor 1,
    // which leaves 0.4.
    EXPECT_FLOAT_EQ(h->GetSourceByClipName("a")->volume(), 0.2f);
    EXPECT_FLOAT_EQ(h->GetSourceByClipName("b")->volume(), 0.4f);
    EXPECT_FLOAT_EQ(unmapped->volume(), 0.9f);
}

TEST_F(SoundHelperObjectTest, DontPlayMutesEverything)
{
    // The start-up loop and the relative entry give DontPlay something to hold back on each route:
    // start, event, loop and fade. The fade request has no effect either, so the entry keeps its
    // 1.0.
    SoundHelperObject* h = Helper("H", {{"amb", 4}}, [](SoundHelperObject& s) {
        s.DontPlay = true;
        s.AudioClipToRelativeDictionary.Set("amb", 1.0f);
        s.ToPlayOnStartWithLoop = engine::Array<std::string>::Of({"amb"});
    });
    h->OnSoundEvent("amb");
    h->OnSoundLoopEvent("amb", true);
    h->SetRelativeVolume("amb", 0.3f, 0.0f);
    EXPECT_EQ(Playing(h), (std::vector<bool>{false}));
    EXPECT_FLOAT_EQ(h->AudioClipToRelativeDictionary.At("amb"), 1.0f);
}

// ---- pause ----

TEST_F(SoundHelperObjectTest, TheGlobalPauseAndThePauseMenu)
{
    // The three helpers differ in one flag each: the first keeps the defaults, the second plays on
    // in a pause until the menu opens, and the third ignores pauses altogether.
    SoundHelperObject* normal = Helper("Normal", {{"amb", 100}});
    SoundHelperObject* bubble = Helper("Bubble", {{"talk", 100}}, [](SoundHelperObject& s) { s.PlayInBubble = true; });
    SoundHelperObject* deaf = Helper("Deaf", {{"wind", 100}}, [](SoundHelperObject& s) { s.ListenToPause = false; });
    normal->OnSoundLoopEvent("amb", true);
    bubble->OnSoundLoopEvent("talk", true);
    deaf->OnSoundLoopEvent("wind", true);
    E().Step();

    // A dialogue box stops time: the bubble helper plays on.
    engine::Time::SetTimeScale(0.0f);
    // The manager reads the time scale during a frame, so the pause takes effect only after this
    // step.
    E().Step();
    EXPECT_TRUE(manager->Paused());
    EXPECT_EQ(Playing(normal), (std::vector<bool>{false}));
    EXPECT_EQ(Playing(bubble), (std::vector<bool>{true}));
    EXPECT_EQ(Playing(deaf), (std::vector<bool>{true}));

    // The pause menu opens: now the bubble helper pauses too.
    bool menuOpen = true;
    AudioManager::PauseMenuOpened() = [&] { return menuOpen; };
    // The manager is paused already. Writing true again raises the event once more, and that is
    // when the bubble helper asks whether the menu is open.
    manager->SetPaused(true);
    EXPECT_EQ(Playing(bubble), (std::vector<bool>{false}));

    menuOpen = false;
    engine::Time::SetTimeScale(1.0f);
    E().Step();
    EXPECT_FALSE(manager->Paused());
    EXPECT_EQ(Playing(normal), (std::vector<bool>{true}));
    EXPECT_EQ(Playing(bubble), (std::vector<bool>{true}));

    // What StopAll paused continues after the pause menu has opened and closed.
    normal->StopAll();
    // StopAll leaves the source in a state that the end of a pause resumes, unlike a stop by name.
    // The two writes below come with no frame between them, so the running time scale can't
    // interfere.
    EXPECT_EQ(Playing(normal), (std::vector<bool>{false}));
    manager->SetPaused(true);
    manager->SetPaused(false);
    EXPECT_EQ(Playing(normal), (std::vector<bool>{true}));
}

TEST_F(SoundHelperObjectTest, DestroyRemovesExactlyTheHandlersItAdded)
{
    // Other objects may have handlers on these static delegates, so the test compares with the
    // counts from before and not with 0.
    size_t volume = AudioManager::OnSoundVolumeChangedDelegate.Count();
    size_t pause = AudioManager::OnSoundPauseChangedDelegate.Count();
    SoundHelperObject* bubble = Helper("Bubble", {{"a", 1}}, [](SoundHelperObject& s) { s.PlayInBubble = true; });
    SoundHelperObject* deaf = Helper("Deaf", {{"a", 1}}, [](SoundHelperObject& s) { s.ListenToPause = false; });
    // Only the bubble helper adds a pause handler; the deaf one adds none.
    EXPECT_EQ(AudioManager::OnSoundPauseChangedDelegate.Count(), pause + 1);
    // Both flags are turned round after the handlers were added. A removal that went by the flags'
    // present values could look for a handler that was never added and leave the real one behind.
    bubble->PlayInBubble = false;
    deaf->PlayInBubble = true;
    engine::Engine::Destroy(bubble->GetGameObject());
    engine::Engine::Destroy(deaf->GetGameObject());
    E().Step();
    EXPECT_EQ(AudioManager::OnSoundVolumeChangedDelegate.Count(), volume);
    EXPECT_EQ(AudioManager::OnSoundPauseChangedDelegate.Count(), pause);
    // Raises both events once more: a handler left behind would now run on a destroyed helper.
    manager->SetPaused(true);
    manager->SetSoundVolume(0.5f);
}

TEST_F(SoundHelperObjectTest, PauseResumeAndStopOfAMissingNameWriteOneLineEach)
{
    SoundHelperObject* h = Helper("H", {{"amb", 4}});
    h->OnSoundLoopEvent("amb", true);
    h->OnSoundPauseEvent("amb");
    EXPECT_FALSE(h->GetSourceByClipName("amb")->isPlaying());
    h->OnSoundUnpauseEvent("amb");
    EXPECT_TRUE(h->GetSourceByClipName("amb")->isPlaying());

    Logs().Clear();
    h->OnSoundPauseEvent("gone");
    h->OnSoundUnpauseEvent("gone");
    h->OnSoundStopEvent("gone");
    h->OnSoundSpeedChanged("gone", 2.0f);
    // Four calls but three lines, as a speed change for an unknown name is silent. The total count
    // below shows that nothing was logged at another level.
    EXPECT_EQ(Logs().Count(LogLevel::Info), 3u) << ::testing::PrintToString(Logs().Texts());
    EXPECT_EQ(Logs().Lines().size(), 3u);
    EXPECT_TRUE(h->GetSourceByClipName("amb")->isPlaying());
}

} // namespace
