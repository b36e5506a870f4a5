/*
 * Drives a tuning fork puzzle whose two prongs must be struck in a set order, which cracks a dome
 * step by step and finally opens it, and the singer who then drops his hat. A test builds the fork
 * with its order, lets frames run so that it starts, and then strikes prongs, waiting after a
 * strike until it has been judged. Saved state is written before those first frames, so that the
 * start code sees it as a load would leave it. The singer can also be built alone, to check that
 * his depth shift survives repeated loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "locations/location1_prime/Singer.h"
#include "locations/location1_prime/TuningFork.h"
#include "locations/location1_prime/TuningForkPart.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

using Status = Location1_::TuningFork::Status;

class ForkTest : public PrimeFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {{"camertone_left", A("camertone_left_anim", 0.3f)},
                {"camertone_right", A("camertone_right_anim", 0.3f)},
                {"scare", A("scare_anim", 0.5f)},
                {"take_the_pot", A("take_the_pot_anim", 0.5f, false, {{0.2f, "grab"}})}};
    }

    // The order lists prong numbers, 1 for left and 2 for right, and its length decides which
    // strike opens the dome. Call this before the first Frames, since the fork must be fully wired
    // when it starts.
    void MakeFork(std::vector<int> chain)
    {
        fork = engine::GameObject::Create("Fork")->AddComponent<Location1_::TuningFork>();
        fork->CorrectChain = engine::Array<int>::New(chain.size());
        for (size_t i = 0; i < chain.size(); ++i)
            fork->CorrectChain[i] = chain[i];
        // Besides "still", the skeleton gets left_1 to left_3 and right_1 to right_3. They loop,
        // so a vibration is still playing when a test looks at it after the judgement.
        std::vector<StandInAnimation> vibrations = {A("still")};
        for (const char* side : {"left_", "right_"})
            for (int n = 1; n <= 3; ++n)
                vibrations.push_back(A(side + std::to_string(n), 0.4f, true));
        fork->TuningForkAnimator = Skel("ForkSkeleton", vibrations);
        fork->DomeAnimator = Skel("Dome", {A("dome idle", 1.0f, true), A("crack 1", 0.3f), A("crack 1 idle", 1.0f, true),
                                           A("crack 2", 0.3f), A("crack 2 idle", 1.0f, true),
                                           A("breaks up slower (use this)", 0.5f), A("dome broken idle", 1.0f, true)});
        fork->DomeSoundObject = Sounds("DomeSounds");
        fork->SoundHelper = Sounds("ForkSounds");
        fork->Parts = engine::Array<engine::Handle<Location1_::TuningForkPart>>::New(2);
        for (int i = 0; i < 2; ++i)
        {
            auto* part = AddInteractable<Location1_::TuningForkPart>(i == 0 ? "Left" : "Right", 1, 0.5f);
            // Prong numbers start at 1 while the array starts at 0, so Parts[0] is prong 1.
            part->Index = i + 1;
            part->TuningFork = fork;
            part->GetGameObject()->AddComponent<engine::BoxCollider2D>();
            fork->Parts[static_cast<size_t>(i)] = part;
        }
    }

    Location1_::Singer* MakeSinger()
    {
        engine::GameObject* o = engine::GameObject::Create("Singer");
        o->GetTransform()->SetPosition(engine::Vector3(1.0f, 0.0f, 2.0f));
        // Kept inactive until animator, colliders, house and inventory object are set, so that
        // code run on activation finds them in place. The positions must be set before that too,
        // as the depth checks start from z 2 for the singer and z 5 for the house.
        o->SetActive(false);
        auto* s = o->AddComponent<Location1_::Singer>();
        s->Animator = Skel(o, {A("sing_calm", 1.0f, true), A("sing_bubble", 0.5f), A("hat_off", 0.5f),
                               A("sing_happy", 1.0f, true)});
        s->SingerCollider = o->AddComponent<engine::PolygonCollider2D>();
        s->VaseCollider = o->AddComponent<engine::BoxCollider2D>();
        engine::GameObject* house = engine::GameObject::Create("House");
        house->GetTransform()->SetPosition(engine::Vector3(0.0f, 0.0f, 5.0f));
        s->House = house->GetTransform();
        s->SoundHelper = Sounds("SingerSounds");
        s->InventoryObject = std::make_shared<InventoryObject>();
        s->InventoryObject->Key = "Pot";
        o->SetActive(true);
        return s;
    }

    // Strikes a prong as its use on arrival does and waits for the judgement.
    void Strike(int index)
    {
        fork->OnPartClikked(index);
        // The judgement comes 0.5 s after the strike, and the extra 0.05 s makes sure it has
        // happened. With a shorter wait, the status and point checks would read the old values.
        Seconds(0.55);
    }
    // Reads the left prong's collider only and takes it to stand for both. It needs MakeFork to
    // have run.
    bool PartsEnabled() const { return fork->Parts[0]->GetComponent<engine::BoxCollider2D>()->IsEnabled(); }

    // Null until MakeFork runs, so a test that skips it must not call Strike or PartsEnabled.
    Location1_::TuningFork* fork = nullptr;
};

// The third right strike gives the first crack. The fifth would give the second in a longer order,
// but here it is also the last, so the dome opens straight away and "crack2" must not sound.
TEST_F(ForkTest, TheFifthRightStrikeOfAFiveStrikeOrderOpensWithoutTheSecondCrack)
{
    MakeFork({1, 2, 2, 1, 2});
    Location1_::Singer* singer = MakeSinger();
    fork->Singer = singer;
    Frames(2);
    for (int i : {1, 2, 2})
        Strike(i);
    EXPECT_EQ(fork->CurrentStatus(), Status::CRACK1);
    EXPECT_EQ(Count(fork->DomeSoundObject.Get(), "crack1"), 1);
    Strike(1);
    Strike(2);
    EXPECT_EQ(fork->CurrentStatus(), Status::OPENED);
    EXPECT_EQ(Count(fork->DomeSoundObject.Get(), "crack2"), 0);
    EXPECT_FALSE(PartsEnabled());
    Seconds(1.2);
    EXPECT_EQ(Now(fork->DomeAnimator.Get()), "dome broken idle");
    EXPECT_EQ(Now(singer->Animator.Get()), "hat_off");
    fork->OnPartClikked(1);
    EXPECT_EQ(Count(fork->SoundHelper.Get(), "fail_girl"), 0) << "strikes after the opening are ignored";
    // hat_off lasts 0.5 s, so 0.6 s later the singer must have moved on to the happy song.
    Seconds(0.6);
    EXPECT_EQ(Now(singer->Animator.Get()), "sing_happy");
    // Well past the 0.7 s after which a wrong strike gives the prongs back, so a pending return
    // would show up here.
    Seconds(1.6);
    EXPECT_FALSE(PartsEnabled()) << "the prongs stay off after the dome broke";
}

TEST_F(ForkTest, AWrongStrikeClearsForAMomentAndKeepsTheCrack)
{
    MakeFork({1, 1, 2, 2, 1, 2, 1});
    Frames(2);
    for (int i : {1, 1, 2})
        Strike(i);
    ASSERT_EQ(fork->CurrentStatus(), Status::CRACK1);
    // The fourth strike should be 2, so 1 is wrong. It is not made through Strike, because the
    // fail sound has to be checked before any time passes.
    fork->OnPartClikked(1);
    EXPECT_EQ(Count(fork->SoundHelper.Get(), "fail_girl"), 1) << "the wrong strike sounds at once";
    Seconds(0.55);
    EXPECT_EQ(fork->CurrentPoint(), 0);
    EXPECT_FALSE(PartsEnabled());
    // Brings the time since the strike to 1.15 s, just short of the 1.2 s mark; the 0.15 s wait
    // below crosses it.
    Seconds(0.6);
    EXPECT_FALSE(PartsEnabled());
    Seconds(0.15);
    EXPECT_TRUE(PartsEnabled()) << "the prongs return 0.5 + 0.7 s after the strike";
    EXPECT_EQ(Now(fork->DomeAnimator.Get()), "crack 1 idle");
    // The point went back to 0 but the status stayed CRACK1, so passing the third strike again
    // must not crack the dome anew. Strikes four and five then lead to the second crack.
    for (int i : {1, 1, 2})
        Strike(i);
    EXPECT_EQ(Count(fork->DomeSoundObject.Get(), "crack1"), 1) << "no second first crack";
    Strike(2);
    Strike(1);
    EXPECT_EQ(fork->CurrentStatus(), Status::CRACK2);
}

TEST_F(ForkTest, EachProngsPitchCyclesAndItsSoundFollowsTheForm)
{
    MakeFork({1, 1, 1, 1, 2, 2, 2, 2});
    Frames(2);
    // Pitch 1, 2, 3, 1 vibrates as animation 3, 2, 1, 3.
    for (const char* vibration : {"left_3", "left_2", "left_1", "left_3"})
    {
        // Four left strikes in a row are correct for this order, so no failure interrupts the
        // cycle. The animation number is 4 minus the pitch, and the low sound counts twice because
        // pitch 1 comes round again on the fourth strike.
        fork->OnPartClikked(1);
        Seconds(0.55);
        EXPECT_EQ(Now(fork->TuningForkAnimator.Get(), 1), vibration);
    }
    EXPECT_EQ(Count(fork->SoundHelper.Get(), "left_low_girl"), 2);
    EXPECT_EQ(Count(fork->SoundHelper.Get(), "left_medium_girl"), 1);
    EXPECT_EQ(Count(fork->SoundHelper.Get(), "left_high_girl"), 1);
    BecomeCube();
    // The right prong still starts at its low pitch after four left strikes, which shows that the
    // prongs count separately.
    fork->OnPartClikked(2);
    EXPECT_EQ(Count(fork->SoundHelper.Get(), "right_low_cube"), 1) << "the cube's pitch sounds at once";
}

TEST_F(ForkTest, AFreshOrderAfterACrackReloadsAsAWholeDome)
{
    MakeFork({1, 2, 1, 2, 1});
    // A cracked status with point 0 and no prong number in the chain means that no strike is
    // recorded. The start must then fall back to CLOSED, and the dome must show its idle.
    Put<int>(fork, "TuningFork", "_currentPoint", 0);
    Put<engine::Array<int>>(fork, "TuningFork", "_currentChain", engine::Array<int>::Of({-1, -1, -1, -1, -1}));
    Put<Status>(fork, "TuningFork", "_status", Status::CRACK1);
    Frames(2);
    EXPECT_EQ(fork->CurrentStatus(), Status::CLOSED);
    EXPECT_EQ(Now(fork->DomeAnimator.Get()), "dome idle");
}

TEST_F(ForkTest, AJudgementPastTheOrdersEndIsIgnoredWithOneLine)
{
    MakeFork({1, 2});
    // The point equals the order's length, so the next slot to compare would be index 2 of an
    // array that ends at 1. The call must leave the point alone and log one warning.
    Put<int>(fork, "TuningFork", "_currentPoint", 2);
    Put<engine::Array<int>>(fork, "TuningFork", "_currentChain", engine::Array<int>::Of({1, 2}));
    Frames(2);
    fork->CheckTuningPart(1);
    EXPECT_EQ(fork->CurrentPoint(), 2);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

TEST_F(ForkTest, ARestoredSingerKeepsItsDepthsOverManyLoads)
{
    Location1_::Singer* singer = MakeSinger();
    Frames(2);
    singer->TaskSolved();
    singer->DropHat();
    Seconds(0.6);
    const float singerZ = singer->GetTransform()->position().z;
    const float houseZ = singer->House->position().z;
    // The shift is relative: the singer goes from 2 to -2.5 and the house from 5 to 9. Applying it
    // a second time would give -7 and 13.
    EXPECT_FLOAT_EQ(singerZ, 2.0f - 4.5f);
    EXPECT_FLOAT_EQ(houseZ, 5.0f + 4.0f);
    singer->OnUse();
    ASSERT_TRUE(player->PlayerInventory->InventoryObjects.Length() > 0);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects[0]->Key, "Pot");
    for (int load = 0; load < 3; ++load)
    {
        // A load restores the saved transform and fields onto a freshly started singer.
        engine::GameObject* o = engine::GameObject::Create("Singer");
        o->GetTransform()->SetPosition(engine::Vector3(1.0f, 0.0f, 2.0f));
        o->SetActive(false);
        auto* again = o->AddComponent<Location1_::Singer>();
        again->Animator = Skel(o, {A("sing_calm", 1.0f, true), A("hat_off", 0.5f), A("sing_happy", 1.0f, true)});
        again->House = singer->House;
        again->SingerCollider = o->AddComponent<engine::PolygonCollider2D>();
        again->VaseCollider = o->AddComponent<engine::BoxCollider2D>();
        // The house is shared by all the loads, so it goes back to its scene depth before
        // activation, and only afterwards do both get their saved depths. Without this reset, the
        // new singer would wake up with an already shifted house.
        singer->House->SetPosition(engine::Vector3(0.0f, 0.0f, 5.0f));
        o->SetActive(true);
        o->GetTransform()->SetPosition(engine::Vector3(1.0f, 0.0f, singerZ));
        singer->House->SetPosition(engine::Vector3(0.0f, 0.0f, houseZ));
        // Both flags are set before Frames(2), so the start code finds the hat already dropped and
        // taken. It must show the happy song and switch both colliders off without moving
        // anything.
        Put<bool>(again, "Singer", "_hatDropped", true);
        Put<bool>(again, "Singer", "_hatTaken", true);
        Frames(2);
        EXPECT_FLOAT_EQ(o->GetTransform()->position().z, singerZ) << "load " << load;
        EXPECT_FLOAT_EQ(singer->House->position().z, houseZ) << "load " << load;
        EXPECT_EQ(Now(again->Animator.Get()), "sing_happy");
        EXPECT_FALSE(again->VaseCollider->IsEnabled());
        EXPECT_FALSE(again->SingerCollider->IsEnabled());
        engine::Engine::Destroy(o);
    }
}

} // namespace
} // namespace prime_tests
