/*
 * Checks three objects a player can click or pass through: a television that counts towards an
 * achievement, a collectable virus and a crawl passage to another screen. The passage is the
 * involved one: OnUse takes the character in, SetPlayerOut arms the way back, and switching the
 * screen off and on again carries that out. The cube and the girl take different routes through
 * it.
 */
#include <gtest/gtest.h>

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "engine/object/GameObject.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceAsset.h"
#include "locations/location1_double_prime/GoTo6.h"
#include "locations/location1_double_prime/TVTeller.h"
#include "locations/location1_double_prime/Virus.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using l1pp_tests::Body;

class PassageTest : public l1pp_tests::GunFixture
{
protected:
    // The second string is the animation name the tests look for on the body, such as "cube door".
    std::vector<l1pp_tests::BodyKey> BodyAnimations() const override
    {
        return {Body("door", "cube door", 0.5f), Body("cr_in", "body cr_in", 1.2f), Body("cr_out", "body cr_out", 1.2f)};
    }
};

// The television adds its own key before it counts, so 6 keys become 7, which is not enough, and 7
// become 8, which is. A second click adds no key but reports the achievement again, hence 2 log
// lines.
TEST_F(PassageTest, TheTelevisionUnlocksTheStorytellersOnlyWithMoreThanSevenKeysAndAddsItsOwnOnce)
{
    for (int before : {6, 7})
    {
        SCOPED_TRACE(before);
        auto tellers = engine::List<std::string>::New();
        for (int i = 0; i < before; ++i)
            tellers.Add("Teller" + std::to_string(i));
        saves->_saveGame->TellersForAchieve = tellers;
        auto* tv = AddInteractable<location1pp::TVTeller>("TV", 1, 0.5f);
        tv->Bubble = Off("TVBox");
        Frames(1);
        const int unlocked = Logged("Unlocking Achievement TALKED_WITH_ALL_STORYTELLERS");
        tv->OnMouseClick();
        tv->OnMouseClick();
        EXPECT_EQ(saves->_saveGame->TellersForAchieve.Count(), static_cast<size_t>(before + 1));
        EXPECT_EQ(Logged("Unlocking Achievement TALKED_WITH_ALL_STORYTELLERS") - unlocked, before == 7 ? 2 : 0);
        EXPECT_TRUE(tv->Bubble->ActiveSelf());
    }
}

// Two clicks must bring the virus nearer by 8 in total, not 16, so the move depends on whether it
// was collected before.
TEST_F(PassageTest, TheVirusJoinsTheCollectionOnceAndMovesNearerOnlyOnce)
{
    auto* virus = AddInteractable<location1pp::Virus>("Virus", 1, 0.5f);
    virus->Animator = Rig("VirusRig", {{"click", 0.4f}, {"idle1", 1.0f}});
    virus->CollectionPrefab = "Location1__/VirusCard";
    Frames(1);
    const float z = virus->GetTransform()->position().z;
    virus->OnMouseClick();
    EXPECT_TRUE(virus->_collected);
    EXPECT_EQ(On(virus->Animator.Get()), "click");
    virus->OnMouseClick();
    EXPECT_FLOAT_EQ(virus->GetTransform()->position().z, z - 8.0f);
}

TEST_F(PassageTest, TheCubeOnlyGetsTheDoorGestureAndAnArmedCrawlOutTurnsItIntoTheGirl)
{
    engine::GameObject* screen = Off("Screen6");
    auto* passage = screen->AddComponent<location1pp::GoTo6>();
    passage->ConnectedToEdge = map->EdgeAt(0);
    passage->soundHelper = Speaker("CrawlSounds");
    screen->SetActive(true);
    Frames(1);
    BecomeCube();
    passage->OnUse();
    EXPECT_EQ(Asked(passage->soundHelper.Get(), "crawling_cube"), 1);
    EXPECT_TRUE(StepUntilPlaying(cube, "cube door", 0.5));
    // The cube gets a door gesture and no crawl, so the input is not held.
    EXPECT_FALSE(input->GlobalBlocked);

    // The passage must be armed before the screen goes off, because switching it on again is what
    // performs the way out. That uses up the arming, so PlayOut reads false afterwards.
    passage->SetPlayerOut();
    input->CheckForTURNBug = true;
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_FALSE(passage->PlayOut());
    EXPECT_FALSE(input->CheckForTURNBug);
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::Girl);
    EXPECT_TRUE(girl->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cube->GetGameObject()->ActiveSelf());
}

// A sequence whose one track plays that animation on the girl's body.
std::shared_ptr<engine::SequenceAsset> Crawl(const char* animation)
{
    const nlohmann::json data = {
        {"duration", 1.5},
        {"tracks",
         {{{"name", "Girl"},
           {"type", "Engine.SkeletonAnimationTrack"},
           {"clips", {{{"start", 0}, {"length", 1.2}, {"animation", animation}}}}}}}};
    // The 1.2 s clip sits in a sequence of 1.5 s, which leaves a short tail after the crawl.
    return engine::SequenceAsset::FromJson(animation, data, "crawl");
}

TEST_F(PassageTest, TheGirlsCrawlSequencesPlayHerCrawlWithItsSounds)
{
    engine::GameObject* screen = Off("Screen6");
    auto* passage = screen->AddComponent<location1pp::GoTo6>();
    passage->ConnectedToEdge = map->EdgeAt(0);
    passage->soundHelper = Speaker("CrawlSounds");
    auto* director = screen->AddComponent<engine::PlayableDirector>();
    // The binding name must equal the track name in Crawl, "Girl", or the track has no body to
    // play on.
    director->SetGenericBinding("Girl", girl->GetGameObject());
    passage->Director = director;
    passage->GirlInAsset = Crawl("body cr_in");
    passage->GirlOutAsset = Crawl("body cr_out");
    screen->SetActive(true);
    Frames(1);

    passage->OnUse();
    EXPECT_EQ(On(girl->Animator.Get()), "body cr_in");
    EXPECT_EQ(Asked(passage->soundHelper.Get(), "crawling_girl_in"), 1);
    EXPECT_TRUE(input->GlobalBlocked);
    // The input is blocked from the start of the crawl and has to return within 2 s without
    // further calls.
    EXPECT_TRUE(RunUntil([&] { return !input->GlobalBlocked; }, 2.0)) << "the input comes back before the end";

    // The same arming and re-enabling as for the cube, but with a director and sequences set the
    // girl plays her crawl out.
    passage->SetPlayerOut();
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(On(girl->Animator.Get()), "body cr_out");
    EXPECT_EQ(Asked(passage->soundHelper.Get(), "crawling_girl_out"), 1);
}

} // namespace
