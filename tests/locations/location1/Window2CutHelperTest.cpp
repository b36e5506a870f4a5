/*
 * Runs Window2CutHelper through a cutscene on engine time and records what it switches and when.
 * Start locks the player, builds the helper around six props and activates it; Timeline then steps
 * the engine and notes prop changes and sounds relative to the helper's own start. Calls to the
 * vertical sync switch land in a recorder that replaces the real one for the length of a test.
 * Start must run before Timeline, which measures from the time Start stored.
 */
#include "locations/location1/Window2CutHelper.h"
#include "tests/locations/location1/BodiesScene.h"

#include <map>

#include "engine/camera/QualitySettings.h"
#include "engine/core/Time.h"

using location1::Window2CutHelper;

namespace
{

class Window2CutHelperTest : public BodiesScene
{
protected:
    void SetUp() override
    {
        BodiesScene::SetUp();
        // The real switch is kept for TearDown to put back, and for the last test, which calls it
        // directly.
        _vsyncSwitch = Window2CutHelper::SetVerticalSync();
        Window2CutHelper::SetVerticalSync() = [this](bool on) { vsync.push_back({engine::Time::time(), on}); };
        for (const char* name : {"Prop0", "Prop1", "Bub", "To", "From", "Window"})
        {
            props[name] = engine::GameObject::Create(name);
            // rfind at position 0 is a prefix test: Prop0 and Prop1 begin active and the other
            // four inactive, so that switching off the former and on the latter shows up as a
            // change.
            props[name]->SetActive(std::string(name).rfind("Prop", 0) == 0);
        }
        sounds = Sounds("CutSounds");
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it must not stay installed once the fixture is
        // gone.
        Window2CutHelper::SetVerticalSync() = _vsyncSwitch;
        BodiesScene::TearDown();
    }

    // The player held in the cutscene for `lock` seconds, then the helper started.
    Window2CutHelper* Start(float lock, bool played = false)
    {
        if (lock > 0.0f)
            player->SetCutsceneState(lock, false);
        E().Step();
        auto* o = engine::GameObject::Create("Window2CutHelper");
        // Inactive while the fields are filled, so the helper starts with all of them in place.
        o->SetActive(false);
        auto* h = o->AddComponent<Window2CutHelper>();
        h->ToDisable = engine::Array<engine::Handle<engine::GameObject>>::Of({props["Prop0"], props["Prop1"]});
        h->Bub = props["Bub"];
        h->To = props["To"];
        h->From = props["From"];
        h->Window = props["Window"];
        h->SoundHelper = sounds;
        SetField(h, "_played", played);
        o->SetActive(true);
        E().Step();
        // The helper's _t becomes the zero point for the times in Timeline.
        start = GetField<float>(h, "_t");
        return h;
    }

    // Steps for `seconds`, writing the time at which each prop's active flag and each sound changed.
    std::map<std::string, float> Timeline(double seconds)
    {
        std::map<std::string, float> at;
        std::map<std::string, bool> was;
        for (auto& [name, o] : props)
            was[name] = o->ActiveSelf();
        size_t heard = 0;
        double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end)
        {
            E().Step();
            float t = engine::Time::time() - start;
            for (auto& [name, o] : props)
                if (o->ActiveSelf() != was[name])
                {
                    // operator[] overwrites, so a key such as "To on" holds the latest such
                    // change, while emplace below keeps the first time a sound was requested.
                    was[name] = o->ActiveSelf();
                    at[name + (was[name] ? " on" : " off")] = t;
                }
            // Counting from zero also picks up sounds requested during Start; they get the time of
            // the first step here, so "go" is seen one frame late.
            for (; heard < sounds->Requested().size(); ++heard)
                at.emplace(sounds->Requested()[heard], t);
        }
        return at;
    }

    std::map<std::string, engine::GameObject*> props;
    std::vector<std::pair<float, bool>> vsync;
    std::function<void(bool)> _vsyncSwitch;
    SoundHelperObject* sounds = nullptr;
    float start = 0.0f;
};

TEST_F(Window2CutHelperTest, FiveTimersRunFromOneStart)
{
    Window2CutHelper* h = Start(100.0f);
    EXPECT_TRUE(GetField<bool>(h, "_played"));
    auto at = Timeline(46.0);
    // A change is seen on the first step after it is due, up to 1/60 s late, and 1e-3 covers
    // rounding. "Bub on", due at 14.217, may be seen from 14.216 to about 14.235.
    const double frame = 1.0 / 60.0 + 1e-3;
    const std::pair<const char*, double> expected[] = {
        {"go", 0.0},           {"Bub on", 14.217},    {"camera", 14.800266}, {"Prop0 off", 14.8033},
        {"To on", 14.8033},    {"Window on", 14.8033}, {"From on", 20.3003},   {"fly", 22.600327},
        {"To off", 22.8003},   {"Window off", 22.8003}, {"From off", 22.8003},
    };
    for (const auto& [what, when] : expected)
    {
        // Checked before at[what] is read, because operator[] would insert a zero for a missing
        // key.
        ASSERT_TRUE(at.count(what)) << what;
        EXPECT_GE(at[what], when - 1e-3) << what;
        EXPECT_LE(at[what], when + frame) << what;
    }
    EXPECT_TRUE(props["Prop1"]->ActiveSelf());
    // The second call comes 30 s after the first, which is why the timeline runs for 46 s.
    ASSERT_EQ(vsync.size(), 2u);
    EXPECT_NEAR(vsync[0].first - start, 13.933666, frame);
    EXPECT_TRUE(vsync[0].second);
    EXPECT_NEAR(vsync[1].first - start, 43.933666, frame);
    EXPECT_FALSE(vsync[1].second);
}

TEST_F(Window2CutHelperTest, EndOfTheCutsceneLockCutsEverything)
{
    // The lock ends at about 20 s, after the events near 14.8 s and before "fly" at 22.6 s. The
    // vertical sync call at 43.9 s lies beyond the 30 s stepped here.
    Window2CutHelper* h = Start(20.0f);
    auto at = Timeline(30.0);
    EXPECT_FALSE(h->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(props["Prop0"]->ActiveSelf());
    EXPECT_FALSE(props["Prop1"]->ActiveSelf());
    EXPECT_EQ(at.count("fly"), 0u);
    ASSERT_EQ(vsync.size(), 1u);
    EXPECT_TRUE(vsync[0].second);
}

TEST_F(Window2CutHelperTest, PlayedOrOutsideTheCutsceneItRemovesItselfAtOnce)
{
    Window2CutHelper* restored = Start(100.0f, true);
    EXPECT_FALSE(restored->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(props["Prop0"]->ActiveSelf());
    EXPECT_TRUE(sounds->Requested().empty());

    // The first Start left the player locked for 100 s and Prop0 switched off. Both are undone by
    // hand, so the second helper starts outside a cutscene with a prop it can visibly switch off.
    player->Fsm->PerformTransition(Transition::PlayerIdle);
    props["Prop0"]->SetActive(true);
    Window2CutHelper* free = Start(0.0f);
    EXPECT_TRUE(GetField<bool>(free, "_played"));
    EXPECT_TRUE(Requested(sounds, "go"));
    EXPECT_FALSE(free->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(props["Prop0"]->ActiveSelf());
}

TEST_F(Window2CutHelperTest, TheSwitchReachesTheEnginesVerticalSync)
{
    _vsyncSwitch(true);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 1);
    _vsyncSwitch(false);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
}

} // namespace
