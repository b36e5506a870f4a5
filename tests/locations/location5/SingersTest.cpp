/*
 * Exercises the row of singers and the cow that listens to it. Taps move single singers through
 * their songs, the row announces whether all agree, and the cow sleeps, dances or throws the girl
 * off accordingly. MakeRow comes first, then MakeCow, which needs the row, then a frame or two
 * before the first tap. Announcements are collected in events, and the rest is read from
 * animations, sounds, log lines and broadcasts.
 */
#include <gtest/gtest.h>

#include "core/movement/AnMovementMainObject.h"
#include "locations/location5/Cow.h"
#include "locations/location5/CowClimb.h"
#include "locations/location5/Handle.h"
#include "locations/location5/Singer.h"
#include "locations/location5/SingersProcess.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using namespace InteractableObjects::Location5;
using location5_tests::Location5Fixture;

const char* kAchievement = "Unlocking Achievement LISTENED_ALL_3_MUSIC_TRACKS_L5";

class SingersTest : public Location5Fixture
{
protected:
    // The events sit at 0.2 s in clips of 0.5 s, so a wait of 0.3 s gets past the event while the
    // clip still plays.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {location5_tests::Key("try_climb", {"girl climbs the cow", 0.5f, false, {{0.2f, "loc5_bizon scares"}}}),
                location5_tests::Key("handle_take", {"take the handle", 0.5f, false, {{0.2f, "5-1 take handle"}}}),
                location5_tests::Key("too_far", {"too far", 0.3f})};
    }

    void MakeRow(int singers = 3, int savedState = 0)
    {
        row = engine::GameObject::Create("Row")->AddComponent<SingersProcess>();
        row->Animations = engine::Array<std::string>::Of({"silent_a", "song1", "song2", "song3", "silent_b"});
        // Keeps each announcement in order, so tests can check both how many came and what the
        // last one said.
        row->OnStateChanged.Add([this](bool all, int song) { events.emplace_back(all, song); });
        for (int i = 0; i < singers; ++i)
        {
            engine::GameObject* o = Held("Singer" + std::to_string(i));
            // The sound player goes on the singer's own object, before the Singer; the tests later
            // read soundHelper without ever assigning it.
            o->AddComponent<SoundHelperObject>();
            auto* s = o->AddComponent<Singer>();
            s->SingersProcess = row;
            s->Animator = Skeleton("SingerSkeleton" + std::to_string(i),
                                   {{"silent_a", 1.0f}, {"song1", 1.0f}, {"song2", 1.0f}, {"song3", 1.0f}, {"silent_b", 1.0f}});
            // Written while the object is inactive, as a restore would do it, so the singer wakes
            // with this state.
            SetField(s, "_state", savedState);
            o->SetActive(true);
            singerList.push_back(s);
        }
        // The row gets its singers only after all are active but before any frame has been
        // stepped. singerList is appended to, so a second call would also include the earlier
        // singers.
        row->Singers = engine::Array<engine::Handle<Singer>>::New(singerList.size());
        for (size_t i = 0; i < singerList.size(); ++i)
            row->Singers[i] = singerList[i];
    }

    void MakeCow()
    {
        engine::GameObject* o = Held("Cow");
        cow = o->AddComponent<Cow>();
        cow->SingersProcess = row;
        cow->soundHelper = Sounds("CowSounds");
        cow->Skeleton = Skeleton("CowSkeleton",
                                 {{"idle_anxious", 0.5f}, {"idle_head", 0.5f}, {"song1_shaman", 1.0f},
                                  {"song2_fall a sleep", 0.5f}, {"sleeping", 1.0f}, {"song3_techno_120", 1.0f},
                                  {"throw off_2version", 0.5f}},
                                 {"handle"});
        // The two objects start in opposite states: this one is active, so finding it off after
        // the start shows the cow switched it off, while the tip starts off and must be switched
        // on.
        sleepObject = engine::GameObject::Create("Asleep");
        tip = engine::GameObject::Create("Tip");
        tip->SetActive(false);
        cow->ToEnableOnSleep = sleepObject;
        cow->TipsToActivate = tip;
        o->SetActive(true);
    }

    // Taps every singer until the row sings `song`.
    void RowTo(int song)
    {
        // Singers already at the song get no tap; the others need at most three, because the
        // states go round in fours. From 3 to 1, for example, each singer passes through silent. A
        // value outside 0 to 3 would loop forever.
        for (Singer* s : singerList)
            while (static_cast<int>(s->CurrentState) != song)
                s->OnMouseClick();
    }

    SingersProcess* row = nullptr;
    std::vector<Singer*> singerList;
    std::vector<std::pair<bool, int>> events;
    Cow* cow = nullptr;
    engine::GameObject* sleepObject = nullptr;
    engine::GameObject* tip = nullptr;
};

TEST_F(SingersTest, FourTapsBringASingerBackAndTheRowAgreesOnlyWhenAllSingTheSame)
{
    MakeRow();
    Frames(1);
    // Counts what the first frame announced, so the next check proves that the second frame adds
    // exactly one more.
    const size_t atStart = events.size();
    Frames(1);
    ASSERT_EQ(events.size(), atStart + 1) << "the restored row is announced again one frame after the start";
    EXPECT_EQ(events.back(), std::make_pair(false, 0));
    Singer* s = singerList[0];
    const std::vector<SingerStates> cycle = {SingerStates::Song1, SingerStates::Song2, SingerStates::Song3,
                                              SingerStates::Silent};
    for (SingerStates expected : cycle)
    {
        s->OnMouseClick();
        EXPECT_EQ(s->CurrentState, expected);
    }
    // The first singer is back at silent after the full cycle, so these two alone on song 1 do not
    // make the row agree.
    singerList[1]->OnMouseClick();
    singerList[2]->OnMouseClick();
    EXPECT_EQ(events.back(), std::make_pair(false, 0)) << "one silent singer";
    s->OnMouseClick();
    EXPECT_EQ(events.back(), std::make_pair(true, 1));
    EXPECT_EQ(Current(s->Animator.Get()), "song1");
    // The first request came from the cycle above, the second from the tap that made the row
    // agree.
    EXPECT_EQ(Count(s->soundHelper.Get(), "song1 loop"), 2) << "once in the cycle above";
    s->OnMouseClick();
    EXPECT_EQ(events.back(), std::make_pair(false, 0)) << "the row is evaluated before the looks change";
    // Song 1 was left twice: once during the cycle and once by this last tap.
    EXPECT_EQ(Count(s->soundHelper.Get(), "song1 stop"), 2);
}

TEST_F(SingersTest, AllThreeSongsInAnyOrderUnlockTheAchievementAndEveryLaterAgreementAgain)
{
    MakeRow();
    Frames(2);
    RowTo(2);
    RowTo(3);
    EXPECT_EQ(LogCount(kAchievement), 0);
    // The third different song completes the set, although the order was 2, 3, 1.
    RowTo(1);
    EXPECT_EQ(LogCount(kAchievement), 1);
    // Nothing new is heard here, yet the agreement logs the line again, so the unlock is not
    // limited to one time.
    RowTo(2);
    EXPECT_EQ(LogCount(kAchievement), 2);
}

TEST_F(SingersTest, ABadSavedStateStartsTheSingerSilentWithALine)
{
    // State 9 is outside the four known ones; with two singers the complaint is expected twice.
    MakeRow(2, 9);
    Frames(1);
    EXPECT_EQ(singerList[0]->CurrentState, SingerStates::Silent);
    EXPECT_EQ(LogCount("saved _state 9"), 2);
}

TEST_F(SingersTest, SongTwoPutsTheCowToSleepWithItsHintsOnceAndAChangeWakesIt)
{
    MakeRow();
    MakeCow();
    Frames(2);
    EXPECT_FALSE(sleepObject->ActiveSelf());
    RowTo(2);
    EXPECT_TRUE(cow->Sleeping());
    EXPECT_EQ(Current(cow->Skeleton.Get()), "song2_fall a sleep");
    EXPECT_TRUE(sleepObject->ActiveSelf());
    EXPECT_TRUE(tip->ActiveSelf());
    // Outlasts the 0.5 s clip of falling asleep, so the sleeping clip must have followed.
    Seconds(0.6);
    EXPECT_EQ(Current(cow->Skeleton.Get()), "sleeping");
    cow->OnMouseClick();
    EXPECT_FALSE(cow->Usable) << "a sleeping cow ignores taps";
    // One tap moves this singer from song 2 to song 3, which breaks the agreement and wakes the
    // cow.
    singerList[0]->OnMouseClick();
    EXPECT_FALSE(cow->Sleeping());
    EXPECT_EQ(Current(cow->Skeleton.Get()), "idle_anxious");
    // Switched off by hand, so if the second sleep showed the hints again, the tip would be active
    // at the end.
    tip->SetActive(false);
    RowTo(2);
    EXPECT_FALSE(tip->ActiveSelf()) << "the sleep hints come once";
}

TEST_F(SingersTest, TheGirlClimbingTheCowInSongOneIsThrownOffAndTheSongResumes)
{
    MakeRow();
    MakeCow();
    Frames(2);
    RowTo(1);
    auto* climb = engine::GameObject::Create("CowBack")->AddComponent<CowClimb>();
    climb->Cow = cow;
    climb->OnUse();
    // The body's event at 0.2 s has passed by now. A throw of 0.5 s begun there ends at about 0.7
    // s, well before the second check at 0.9 s.
    Seconds(0.3);
    EXPECT_EQ(Current(cow->Skeleton.Get()), "throw off_2version");
    Seconds(0.6);
    EXPECT_EQ(Current(cow->Skeleton.Get()), "song1_shaman");
}

TEST_F(SingersTest, TheHandleComesOnlyFromPlaceSevenAndIsGivenAtTheBodyEvent)
{
    MakeRow();
    MakeCow();
    auto* chain = engine::GameObject::Create("Climb")->AddComponent<AnMovementMainObject>();
    engine::GameObject* h = Held("Handle");
    auto* handle = h->AddComponent<Handle>();
    // Handle and cow refer to each other: the handle knows the cow, and the cow gets the handle's
    // object a few lines below.
    handle->Cow = cow;
    handle->ConnectedToObject = chain;
    handle->ObjectToAdd = std::make_shared<InventoryObject>();
    handle->ObjectToAdd->Key = "Handle";
    cow->Handle = h;
    h->SetActive(true);
    Frames(2);
    // The place on the climb is set directly instead of being walked to; 3 is refused with the
    // too_far line.
    chain->CurrentlyOnPlace = 3;
    handle->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "too_far");
    chain->CurrentlyOnPlace = 7;
    handle->OnMouseClick();
    EXPECT_EQ(Broadcasts().back(), "handle_take");
    // The handle vanishes from the scene at the tap, but the item reaches the inventory only after
    // the event at 0.2 s.
    EXPECT_FALSE(h->ActiveSelf());
    Seconds(0.3);
    // A fatal check, because the next line reads the first item.
    ASSERT_TRUE(player->PlayerInventory && player->PlayerInventory->InventoryObjects.Length() == 1);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects[0]->Key, "Handle");
    EXPECT_TRUE(cow->HandleTaken);
}

} // namespace
