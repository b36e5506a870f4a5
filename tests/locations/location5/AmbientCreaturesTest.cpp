/*
 * Tests the small creatures of location 5 that react to a tap and then go back to idling. Make
 * builds one with its animations, sounds and saved Usable, activates it and runs a frame; the
 * heater and the sleepers are set up by hand. Usable is the state they share: a reaction clears
 * it, its end sets it again, and start-up must repair a false value from a save. Sound counts show
 * whether a second tap was ignored.
 */
#include <gtest/gtest.h>

#include "locations/location5/Dreamers.h"
#include "locations/location5/Fluffy.h"
#include "locations/location5/Fly.h"
#include "locations/location5/Heater.h"
#include "locations/location5/Leika.h"
#include "locations/location5/SingleDreamer.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using namespace InteractableObjects::Location5;
using location5_tests::Location5Fixture;

class AmbientCreaturesTest : public Location5Fixture
{
protected:
    template <class T>
    T* Make(const char* name, std::vector<location5_tests::Anim> animations, bool usable = true)
    {
        engine::GameObject* o = Held(name);
        T* c = o->AddComponent<T>();
        // Set before activation, so start-up meets it as a restored value. Passing false imitates
        // a save made during a reaction.
        c->Usable = usable;
        c->Animator = Skeleton(std::string(name) + "Skeleton", animations);
        c->soundHelper = Sounds(std::string(name) + "Sounds");
        c->CollectionPrefab = "Creatures/Stand-in";
        o->SetActive(true);
        Frames(1);
        return c;
    }
};

TEST_F(AmbientCreaturesTest, ASecondTapDuringTheReactionOnlyCollectsNothingMore)
{
    auto* leika = Make<Leika>("Leika", {{"idle", 1.0f, true}, {"click", 0.5f}});
    EXPECT_EQ(Current(leika->Animator.Get()), "idle");
    leika->OnMouseClick();
    EXPECT_TRUE(GetField<bool>(leika, "_collected"));
    EXPECT_FALSE(leika->Usable);
    // Still within the half-second reaction, so the click sound must stay at one. The wait of 0.6
    // s then passes its end.
    leika->OnMouseClick();
    EXPECT_EQ(Count(leika->soundHelper.Get(), "click"), 1);
    Seconds(0.6);
    EXPECT_TRUE(leika->Usable);
    EXPECT_EQ(Current(leika->Animator.Get()), "idle");
}

TEST_F(AmbientCreaturesTest, AReactionCutShortByACheckpointDoesNotLeaveACreatureDead)
{
    // Usable is saved; a restore during a reaction writes false.
    EXPECT_TRUE(Make<Leika>("Leika", {{"idle", 1.0f}, {"click", 0.5f}}, false)->Usable);
    EXPECT_TRUE(Make<Fluffy>("Fluffy", {{"idle", 1.0f}, {"idle2", 1.0f}}, false)->Usable);
    EXPECT_TRUE(Make<Fly>("Fly", {{"idle", 1.0f}, {"idle 2", 1.0f}}, false)->Usable);
    engine::GameObject* h = Held("Heater");
    auto* heater = h->AddComponent<Heater>();
    heater->Usable = false;
    heater->Animator = Skeleton("HeaterSkeleton", {{"idle", 1.0f}});
    h->SetActive(true);
    engine::GameObject* d = Held("Dreamers");
    auto* dreamers = d->AddComponent<Dreamers>();
    dreamers->Usable = false;
    d->SetActive(true);
    Frames(1);
    EXPECT_TRUE(heater->Usable);
    EXPECT_TRUE(dreamers->Usable);
}

TEST_F(AmbientCreaturesTest, FluffyWakesAtItsFirstReactionAndIdlesAwakeAfterwards)
{
    auto* fluffy = Make<Fluffy>("Fluffy", {{"idle", 1.0f}, {"idle2", 1.0f}, {"click1", 0.3f}, {"click2", 0.3f}});
    fluffy->OnMouseClick();
    EXPECT_EQ(Current(fluffy->Animator.Get()), "click1");
    // The sound numbers do not follow the clip numbers: "click1" goes with "click22" and "click2"
    // with "click21".
    EXPECT_EQ(Count(fluffy->soundHelper.Get(), "click22"), 1);
    Seconds(0.4);
    // After the first reaction the idle is "idle2" and no longer "idle", and the next tap gets the
    // other clip.
    EXPECT_EQ(Current(fluffy->Animator.Get()), "idle2");
    fluffy->OnMouseClick();
    EXPECT_EQ(Current(fluffy->Animator.Get()), "click2");
    EXPECT_EQ(Count(fluffy->soundHelper.Get(), "click21"), 1);
}

TEST_F(AmbientCreaturesTest, TheFlyAlternatesItsIdlesAndKeepsItsHumLooping)
{
    auto* fly = Make<Fly>("Fly", {{"idle", 0.1f}, {"idle 2", 0.1f}, {"click", 0.1f}});
    int idle = 0;
    int idle2 = 0;
    // Counts clips as they start, because at 0.1 s each many would slip by unseen if the current
    // one were only sampled now and then.
    fly->Animator->GetAnimationState()->OnStart.Add([&](engine::TrackEntry* e) {
        idle += e->AnimationName() == "idle" ? 1 : 0;
        idle2 += e->AnimationName() == "idle 2" ? 1 : 0;
    });
    // Six seconds of 0.1 s clips give about 60 picks, so at 60 % roughly 36 against 24.
    Seconds(6.0);
    EXPECT_GT(idle, idle2) << "60 % idle";
    EXPECT_GT(idle2, 0);
    EXPECT_GT(Count(fly->soundHelper.Get(), "idle loop"), 0);
    fly->OnMouseClick();
    fly->OnMouseClick();
    // Either click sound may be chosen, so the two counts are added. A sum of 1 after two taps
    // shows that the second was ignored.
    EXPECT_EQ(Count(fly->soundHelper.Get(), "click1") + Count(fly->soundHelper.Get(), "click2"), 1);
}

TEST_F(AmbientCreaturesTest, TheSleepersRunFastAtATapAndSlowBackOverTwoSeconds)
{
    engine::GameObject* d = Held("Dreamers");
    auto* dreamers = d->AddComponent<Dreamers>();
    dreamers->Animator = Skeleton("DreamersSkeleton", {{"idle", 1.0f, true}, {"click", 3.0f}});
    dreamers->soundHelper = Sounds("DreamersSounds");
    d->SetActive(true);
    // Taps arrive at a single sleeper, which passes them to the shared Dreamers object, where the
    // state, clip and sound are kept.
    auto* part = engine::GameObject::Create("Dreamer")->AddComponent<SingleDreamer>();
    part->Dreamers = dreamers;
    Frames(1);
    part->OnMouseClick();
    Frames(1);
    EXPECT_FALSE(dreamers->Usable);
    // A lower bound instead of an exact speed, since slowing down has already begun in the frame
    // after the tap.
    EXPECT_GT(dreamers->Animator->TimeScale, 1.7f);
    // The reaction plays on track 1, so the looping idle can run on below it.
    EXPECT_EQ(Current(dreamers->Animator.Get(), 1), "click");
    part->OnMouseClick();
    EXPECT_EQ(Count(dreamers->soundHelper.Get(), "click"), 1);
    // Just past the two seconds of slowing, when the speed must be back at exactly 1 and a tap
    // allowed again.
    Seconds(2.1);
    EXPECT_TRUE(dreamers->Usable);
    EXPECT_FLOAT_EQ(dreamers->Animator->TimeScale, 1.0f);
}

} // namespace
