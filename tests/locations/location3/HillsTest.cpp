// The chase in the hills: the animal per chase, the laps and their extension, a lap that ends in a
// cutscene, the consistency check of a load, and leaving the screen mid-way.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/object/Transform.h"
#include "engine/sequencer/PlayableDirector.h"
#include "locations/location3/Cat.h"
#include "locations/location3/Dubobird.h"
#include "locations/location3/Hills.h"
#include "locations/location3/MonsterCage.h"
#include "locations/location3/Safe.h"
#include "locations/location3/Trader.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

// Each test builds its objects through MakeChase, which repoints the fields below at the new set.
// Nothing removes an earlier set, so a second call in one test leaves the first one in the scene.
class HillsTest : public Location3Fixture
{
protected:
    // The market's chase pieces; `traderSaved` and `hillsSaved` as a load would restore them.
    void MakeChase(Transition traderSaved = Transition::ObjectInitial, bool hillsSaved = false)
    {
        MakeTrader(traderSaved);
        cageSkeleton = Skel("CageSkeleton",
                            {{"dog_idle_inside", 1.0f}, {"dog_reaction_closed", 1.0f}, {"cage_opening", 0.5f},
                             {"dog_to_hills", 0.5f}, {"no_key", 0.5f}, {"dog_to_cage", 1.0f}},
                            {"plate"});
        cage = AddInteractable<MonsterCage>("Cage", 1, 0.2f);
        cage->Animator = cageSkeleton;
        cage->Trader = trader;
        auto* catObject = engine::GameObject::Create("Cat");
        cat = catObject->AddComponent<Cat>();
        cat->Animator = Skel("CatSkeleton", {{"idle", 1.0f}, {"run_to_hills_1", 1.0f}});
        bird = AddInteractable<Dubobird>("Bird", 0, 0.5f);
        bird->Animator = Skel("BirdSkeleton", {{"idle", 1.0f}, {"fly_away", 1.0f}});
        const std::vector<std::pair<float, std::string>> chain = {{0.5f, "next"}};
        birdRunner = Skel("BirdRunner", {{"fly_in_hills", 1.0f, false, chain}});
        catRunner = Skel("CatRunner", {{"run_in_hills", 1.0f, false, chain}});
        dogRunner = Skel("DogRunner", {{"dog_in_hills", 1.0f, false, chain}});
        traderRunner = Skel("TraderRunner", {{"run_in_hills", 1.0f}});
        director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
        safe = AddInteractable<Safe>("Safe", 1, 0.5f);
        start = engine::GameObject::Create("TraderStart")->GetTransform();
        start->SetPosition({-3.0f, 0.0f, 0.0f});
        hillsSounds = Sounds("HillsSounds");

        auto* hillsObject = engine::GameObject::Create("Hills");
        // The object stays off while its fields are filled, so Hills first runs with its
        // references, both timeline lists and the saved flag in place.
        hillsObject->SetActive(false);
        hills = hillsObject->AddComponent<Hills>();
        hills->BirdAnimator = birdRunner;
        hills->CatAnimator = catRunner;
        hills->DogAnimator = dogRunner;
        hills->TraderAnimator = traderRunner;
        hills->Director = director;
        // Catch and Return run in the same order, dog, cat, bird, and must stay in step: the tests
        // read CurrentTimeline as an index along it, 1 after the dog's chase and 2 after the
        // cat's.
        hills->Catch = engine::List<std::string>::New({"Location3_Catch_Dog", "Location3_Catch_Cat", "Location3_Catch_Bird"});
        hills->Return =
            engine::List<std::string>::New({"Location3_Return_Dog", "Location3_Return_Cat", "Location3_Return_Bird"});
        hills->Cage = cage;
        hills->Cat = cat;
        hills->Bird = bird;
        hills->Trader = trader;
        hills->Safe = safe;
        hills->SoundHelper = hillsSounds;
        hills->TraderStart = start;
        hills->HillsAnimation = hillsSaved;
        trader->Hills = hills;
        safe->Hills = hills;
        safe->Trader = trader;
        E().Step();
        // The trader is started by hand after the others have had a step and before Hills is
        // switched on, so that Hills finds his restored state when it compares it with its own
        // flag.
        trader->HandStart();
        hillsObject->SetActive(true);
        E().Step();
    }
    // The horn at the open cage.
    void Chase()
    {
        // The cage has to stand open first. StartMainAnimation then moves cage, trader and player
        // on within the call, which is why the tests can check their states without a step in
        // between.
        cage->SetTransition(Transition::ObjectInteracted2);
        hills->StartMainAnimation();
    }
    // The limit alone is not enough, as it is already set while the dog runs; a clip on the
    // trader's track 0 shows that the lap has got as far as him.
    bool Lapping() const { return hills->Limit() > 0 && !Playing(traderRunner).empty(); }
    size_t Achievements() const
    {
        // The whole log is scanned on each call, so the result is a running total over the chases
        // of a test, not the number for the last one.
        size_t n = 0;
        for (const std::string& line : const_cast<HillsTest*>(this)->Logs().Texts())
            n += line.find("Unlocking Achievement TRADER_GOING_AFTER_DOG_3_TIMES_L3") != std::string::npos;
        return n;
    }

    engine::SkeletonAnimation* cageSkeleton = nullptr;
    MonsterCage* cage = nullptr;
    Cat* cat = nullptr;
    Dubobird* bird = nullptr;
    engine::SkeletonAnimation* birdRunner = nullptr;
    engine::SkeletonAnimation* catRunner = nullptr;
    engine::SkeletonAnimation* dogRunner = nullptr;
    engine::SkeletonAnimation* traderRunner = nullptr;
    engine::PlayableDirector* director = nullptr;
    Safe* safe = nullptr;
    engine::Transform* start = nullptr;
    SoundHelperObject* hillsSounds = nullptr;
    Hills* hills = nullptr;
};

TEST_F(HillsTest, EachChaseTakesTheNextAnimalAndTheThirdAndLaterUnlockTheAchievement)
{
    MakeChase();
    struct Case
    {
        const char* firstRunner;
        int nextTimeline;
        size_t achievements;
        bool catInHills;
    };
    // The index stops at 2, so the fourth chase takes the bird again instead of running past the
    // three timelines, and the achievement line comes a second time.
    const Case cases[] = {{"DogRunner", 1, 0, false},
                          {"CatRunner", 2, 0, false},
                          {"BirdRunner", 2, 1, false},
                          {"BirdRunner", 2, 2, false}};
    int chase = 0;
    for (const Case& c : cases)
    {
        // The trace also advances the counter that the check for the second chase reads, so it
        // cannot simply be dropped.
        SCOPED_TRACE(++chase);
        Chase();
        EXPECT_TRUE(hills->HillsAnimation);
        EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInteracted4);
        EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInteracted3);
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
        EXPECT_EQ(Achievements(), c.achievements);
        engine::SkeletonAnimation* first = std::string(c.firstRunner) == "DogRunner"   ? dogRunner
                                           : std::string(c.firstRunner) == "CatRunner" ? catRunner
                                                                                       : birdRunner;
        ASSERT_TRUE(StepFor([&] { return !Playing(first).empty(); }, 12.0));
        EXPECT_GE(hills->Limit(), 3);
        EXPECT_LE(hills->Limit(), 4);
        if (chase == 2)
        {
            EXPECT_TRUE(cat->InHills()) << "the cat counts as in the hills from its cue";
        }
        ASSERT_TRUE(StepFor([&] { return hills->AnimationInProcess; }, 12.0));
        EXPECT_FALSE(safeCollider->IsEnabled()) << "the safe is out of reach during the return";
        // The trader can be back in his first state while the timeline still plays, so the index
        // is read only once the director has stopped.
        ASSERT_TRUE(StepFor([&] { return trader->CurrentStateID() == StateID::ObjectInitial; }, 12.0));
        EXPECT_FALSE(hills->HillsAnimation);
        EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInitial);
        ASSERT_TRUE(StepFor([&] { return !director->isPlaying(); }, 3.0));
        EXPECT_EQ(hills->CurrentTimeline(), c.nextTimeline);
        EXPECT_EQ(cat->InHills(), c.catInHills);
        // A clip left on track 0 would satisfy the next round's wait for its animal at once; the
        // third and fourth rounds both wait for the bird.
        for (engine::SkeletonAnimation* runner : {dogRunner, catRunner, birdRunner, traderRunner})
            runner->GetAnimationState()->ClearTracks();
        player->SetTransitionForce(Transition::PlayerIdle);
    }
    EXPECT_TRUE(Requested(hillsSounds, "run_to_hills1"));
    EXPECT_TRUE(Requested(hillsSounds, "run_to_hills2"));
}

TEST_F(HillsTest, ABusySafeAddsThreeLapsAndALapEndingInACutsceneStopsTheChase)
{
    MakeChase();
    Chase();
    ASSERT_TRUE(StepFor([&] { return Lapping(); }, 12.0));
    const int limit = hills->Limit();
    // This has to be set before the counter reaches the limit, where the return would otherwise
    // begin. A limit of 3 then becomes 3 + kExtraLaps.
    safe->ActionInProcess = true;
    ASSERT_TRUE(StepFor([&] { return hills->HillsCounter() >= limit; }, 10.0));
    EXPECT_EQ(hills->Limit(), limit + Hills::kExtraLaps);
    EXPECT_FALSE(hills->AnimationInProcess);
    // The safe is free again and laps are still left under the raised limit, so a stop from here
    // on comes from the cutscene and not from the count.
    safe->ActionInProcess = false;

    player->SetCutsceneState(100500.0f, false);
    const int laps = hills->HillsCounter();
    StepSeconds(6.0);
    EXPECT_EQ(hills->HillsCounter(), laps + 1) << "the lap under way ends, and nothing follows it";
    EXPECT_FALSE(hills->AnimationInProcess);
    // The chase is halted, not ended: its flag stays up and no return is played.
    EXPECT_TRUE(hills->HillsAnimation);
}

TEST_F(HillsTest, ALoadMidChaseResumesTheLapsAndAnInconsistentOneIsResetWithALine)
{
    MakeChase(Transition::ObjectInteracted4, true);
    EXPECT_GT(hills->Limit(), 0);
    EXPECT_FALSE(Playing(dogRunner).empty()) << "the laps resume without the catch";
    EXPECT_FALSE(director->isPlaying());
    EXPECT_FALSE(Logs().Contains("very weird thing happens, save this log!"));

    Logs().Clear();
    // The flag is up but the trader was saved at rest. Everything goes back to the start, the
    // trader to the x of -3 that MakeChase gave TraderStart.
    MakeChase(Transition::ObjectInitial, true);
    EXPECT_TRUE(Logs().Contains("very weird thing happens, save this log!"));
    EXPECT_FALSE(hills->HillsAnimation);
    EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
    EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInitial);
    EXPECT_FLOAT_EQ(trader->GetTransform()->position().x, -3.0f);

    // Without clearing, the line from the mismatch above would satisfy the next check. This time
    // the trader is in the chase and the flag is down.
    Logs().Clear();
    MakeChase(Transition::ObjectInteracted4, false);
    EXPECT_TRUE(Logs().Contains("very weird thing happens, save this log!"));
    EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
}

TEST_F(HillsTest, LeavingTheScreenEndsTheChaseOrTheReturnAndTheNextChaseTakesTheNextAnimal)
{
    for (bool midReturn : {false, true})
    {
        SCOPED_TRACE(midReturn);
        MakeChase();
        Chase();
        ASSERT_TRUE(StepFor([&] { return midReturn ? hills->AnimationInProcess : Lapping(); }, 30.0));
        // Switching the object off does the whole reset within the call; no step runs before the
        // checks.
        hills->GetGameObject()->SetActive(false);
        EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
        EXPECT_FLOAT_EQ(trader->GetTransform()->position().x, -3.0f);
        EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInitial);
        EXPECT_FALSE(hills->HillsAnimation);
        // The dog's turn counts as used even though its chase was cut short, so the index already
        // points at the cat.
        EXPECT_EQ(hills->CurrentTimeline(), 1);
        EXPECT_FALSE(director->isPlaying());
        E().Step();
    }
}

TEST_F(HillsTest, ClosingTheSceneMidChaseAsksNoSoundOfAnObjectAlreadyOff)
{
    MakeChase();
    Chase();
    ASSERT_TRUE(StepFor([&] { return Lapping(); }, 30.0));
    const int idle = Count(traderSounds, "idle");
    // A closing scene switches its objects off one after the other; the trader's may go first.
    traderSounds->GetGameObject()->SetActive(false);
    // Hills resets the trader as it goes off, when his sound helper is already inactive. His state
    // must still return to the first one, but without a request for "idle", hence the unchanged
    // count.
    hills->GetGameObject()->SetActive(false);
    EXPECT_EQ(trader->CurrentStateID(), StateID::ObjectInitial);
    EXPECT_EQ(Count(traderSounds, "idle"), idle);
    EXPECT_FALSE(Logs().ContainsSubstring("cannot play while disabled or inactive"));
}

} // namespace
} // namespace location3_tests
