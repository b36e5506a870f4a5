/*
 * Checks that two oil jars, the holder that stores their places and amounts, and the animations
 * they play stay in agreement. The fixture writes stored values into one holder with four places,
 * then switches on the holder and after it the jars, which take their state from it. Tests place
 * the jars, call the stand, the balloon or a place directly, and let simulated time pass. Amounts
 * are expected to change well before the animations that show them have ended.
 */
#include <gtest/gtest.h>

#include "core/character/CubeheadShell.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location1_double_prime/Baloon.h"
#include "locations/location1_double_prime/Button.h"
#include "locations/location1_double_prime/Jar.h"
#include "locations/location1_double_prime/JarPlace.h"
#include "locations/location1_double_prime/SaveHelper.h"
#include "locations/location1_double_prime/SaveHelper66.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::Jar;

class OilTest : public l1pp_tests::GunFixture
{
protected:
    void SetUp() override
    {
        GunFixture::SetUp();
        // The holder stays switched off until a test has stored its values, because it takes its
        // starting values at the moment it is switched on.
        helperObject = Off("Holder66");
        holder = helperObject->AddComponent<location1pp::SaveHelper66>();
        holder->Places = engine::Array<engine::Handle<HandObjectPlaceLightup>>::New(4);
        for (size_t i = 0; i < 4; ++i)
        {
            auto* place = AddInteractable<HandObjectPlaceLightup>("Place" + std::to_string(i), 0, 0.2f * static_cast<float>(i));
            // Each place has one holder transform for each jar key, so either jar fits any place
            // and its parent shows where it landed.
            for (const char* key : {"Jar", "BigJar"})
            {
                auto* h = engine::GameObject::Create(std::string("Holder") + key);
                h->GetTransform()->SetParent(place->GetTransform(), false);
                place->KeyToObjectHolder.Set(key, h->GetTransform());
            }
            holder->Places[i] = place;
        }
    }

    // Every jar animation for 0 to `capacity` units.
    static std::vector<l1pp_tests::StandInAnimation> JarAnimations(int capacity)
    {
        std::vector<l1pp_tests::StandInAnimation> all;
        for (int n = 0; n <= capacity; ++n)
        {
            const std::string s = std::to_string(n);
            for (const std::string& name : {"idle_" + s, "idle_" + s + "_hand", "+" + s, "-" + s, "-" + s + "_boiling"})
                all.push_back({name, 0.3f});
            if (n < capacity)
                all.push_back({"+" + s + "_" + std::to_string(n + 1), 0.3f});
            // Steps link neighbouring amounts, and an empty jar has no step down. A capacity of 3
            // gives -1_0, -2_1 and -3_2, and 26 animations in all (4 x 5 + 3 + 3).
            if (n > 0)
                all.push_back({"-" + s + "_" + std::to_string(n - 1), 0.3f});
        }
        return all;
    }

    // Returns the jar still switched off, so a test can change the holder before the jar starts.
    // The key must match one set on the places, "Jar" or "BigJar".
    Jar* MakeJar(const char* key, int capacity)
    {
        engine::GameObject* o = Off(key);
        Jar* jar = o->AddComponent<Jar>();
        jar->InventoryObject = std::make_shared<InventoryObject>();
        jar->InventoryObject->Key = key;
        jar->InventoryObject->HandObject = true;
        jar->MaxAmount = capacity;
        jar->SaveHelper = holder;
        jar->Animator = Rig(std::string(key) + "Rig", JarAnimations(capacity));
        return jar;
    }

    // The holder and both jars started from these stored values.
    void Start(int smallPos, int smallAmount, int bigPos, int bigAmount)
    {
        holder->SmallPos = smallPos;
        holder->SmallAmount = smallAmount;
        holder->BigPos = bigPos;
        holder->BigAmount = bigAmount;
        small = MakeJar("Jar", 3);
        big = MakeJar("BigJar", 5);
        // The holder comes first, since the jars read their place and amount from it when they
        // start.
        helperObject->SetActive(true);
        small->GetGameObject()->SetActive(true);
        big->GetGameObject()->SetActive(true);
        Frames(1);
    }

    // Pours from place 1 to place 2, whichever jar stands there. Call it after Start, which
    // creates both jars.
    location1pp::Button* Stand()
    {
        auto* button = AddInteractable<location1pp::Button>("Button", 1, 0.5f);
        button->Jar = small;
        button->BigJar = big;
        button->From = holder->Places[1];
        button->To = holder->Places[2];
        button->Animator = Rig("Stand", {{"animation", 0.5f}});
        button->soundHelper = Speaker("StandSounds");
        return button;
    }

    engine::GameObject* helperObject = nullptr;
    location1pp::SaveHelper66* holder = nullptr;
    Jar* small = nullptr;
    Jar* big = nullptr;
};

// The small jar has room for 4 - 2 = 2 units, so 2 of the big jar's 3 move, leaving 1 and 4. Pour
// changes the amounts at once, while the animations take one step for each unit.
TEST_F(OilTest, PouringThreeIntoTwoOfFourStepsBothJarsAndRecordsTheAmountsAtOnce)
{
    Start(1, 0, 2, 0);
    small->MaxAmount = 4; // a jar of four for this case
    // The rig made by Start ends at 3 units and has no +3_4.
    small->Animator = Rig("Jar4", JarAnimations(4));
    small->OilAmount = 2;
    big->OilAmount = 3;
    // The big jar stands on the source place.
    holder->PutSmall(holder->Places[2].Get());
    // This swaps the places Start gave the jars, which makes the big one the giver.
    big->ConnectedToPlace = holder->Places[1];
    small->ConnectedToPlace = holder->Places[2];
    Stand()->Pour();
    EXPECT_EQ(big->OilAmount, 1);
    EXPECT_EQ(small->OilAmount, 4);
    EXPECT_EQ(holder->BigAmount, 1);
    EXPECT_EQ(holder->SmallAmount, 4);
    EXPECT_EQ(On(big->Animator.Get()), "-3_2");
    EXPECT_EQ(On(small->Animator.Get()), "+2_3");
    // The receiving jar runs behind the giver: at 0.72 s the big jar is in its second step and the
    // small one still in its first.
    Run(0.72);
    EXPECT_EQ(On(big->Animator.Get()), "-2_1");
    EXPECT_EQ(On(small->Animator.Get()), "+2_3");
    Run(0.3);
    EXPECT_EQ(On(small->Animator.Get()), "+3_4");
    Run(0.4);
    EXPECT_EQ(On(big->Animator.Get()), "idle_1") << "back to the idle after the last step";
}

// With the small jar on the source place the pour runs the other way. Emptying the giver into an
// empty receiver plays one animation for the whole amount, -2 and +2, instead of unit steps. A
// full receiver or an empty giver leaves amounts and idles as they were and asks for no sound.
TEST_F(OilTest, PouringAllAndFillingAnEmptyJarPlayTheSingleAnimationsAndFullOrEmptyDoNothing)
{
    struct Case
    {
        const char* what;
        int smallAmount, bigAmount;
        const char* smallAnim;
        const char* bigAnim;
        int smallAfter, bigAfter;
    };
    const Case cases[] = {
        {"all of the small one into an empty big one", 2, 0, "-2", "+2", 0, 2},
        {"into a full big one", 2, 5, "idle_2", "idle_5", 2, 5},
        {"from an empty small one", 0, 1, "idle_0", "idle_1", 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Start(1, c.smallAmount, 2, c.bigAmount);
        small->ConnectedToPlace = holder->Places[1];
        big->ConnectedToPlace = holder->Places[2];
        location1pp::Button* button = Stand();
        button->Pour();
        EXPECT_EQ(On(small->Animator.Get()), c.smallAnim);
        EXPECT_EQ(On(big->Animator.Get()), c.bigAnim);
        EXPECT_EQ(small->OilAmount, c.smallAfter);
        EXPECT_EQ(big->OilAmount, c.bigAfter);
        EXPECT_EQ(Asked(button->soundHelper.Get(), "animation"), c.smallAfter != c.smallAmount ? 1 : 0);
    }
}

// The oil is boiled away whatever its amount; the amount decides the ending. With 3 units it is
// "less than 4_2", with 5 "more than 4_2", and with 4 the balloon flies off and RadioActive is
// set.
TEST_F(OilTest, OnlyExactlyFourBoiledUnitsSendTheBalloonAwayAndFreeTheRadio)
{
    for (int amount : {3, 5, 4})
    {
        SCOPED_TRACE(amount);
        Start(0, 0, 3, amount);
        auto* freed = engine::GameObject::Create("Freed")->AddComponent<location1pp::SaveHelper>();
        engine::GameObject* balloonObject = Off("Balloon");
        auto* balloon = balloonObject->AddComponent<location1pp::Baloon>();
        balloon->Animator = Rig("BalloonRig", {{"idle", 1.0f, true}, {"cap_not_closed", 0.2f}, {"cap_close_bigjar", 0.2f},
                                               {"cap_steam_going_bigjar", 0.2f}, {"cap_open_bigjar", 0.2f},
                                               {"fly away", 1.0f}, {"less than 4_2", 0.5f}, {"more than 4_2", 0.5f}});
        balloon->SaveHelper = freed;
        balloon->SoundHelper = Speaker("BalloonSounds");
        balloonObject->SetActive(true);
        Frames(1);
        player->ObjectInHands = big;
        balloon->ProcessFly();
        EXPECT_TRUE(input->GlobalBlocked);
        // After 1.3 s the jar is already empty, both in itself and in the holder, though its
        // boiling animation is still playing.
        Run(1.3);
        EXPECT_EQ(On(big->Animator.Get()), "-" + std::to_string(amount) + "_boiling");
        EXPECT_EQ(big->OilAmount, 0);
        EXPECT_EQ(holder->BigAmount, 0);
        Run(2.4);
        const char* expected = amount == 4 ? "fly away" : amount == 3 ? "less than 4_2" : "more than 4_2";
        EXPECT_EQ(On(balloon->Animator.Get(), 1), expected);
        EXPECT_EQ(balloon->Gone(), amount == 4);
        EXPECT_EQ(freed->RadioActive, amount == 4);
        // At 4.8 s in all the ending is over, and the input must be free again after a failure as
        // well as after a flight.
        Run(1.1);
        EXPECT_FALSE(input->GlobalBlocked);
        if (amount != 4)
            EXPECT_EQ(On(balloon->Animator.Get(), 1), "idle") << "back to waiting";
        else
            EXPECT_FALSE(balloonObject->ActiveSelf()) << "flown off, as a restore shows it";
        // Empties the hands so that the next amount does not start with this jar still carried.
        player->ObjectInHands = engine::Handle<InventoryOnFloorObject>();
    }
}

// A balloon sequence blocks the input as soon as it starts, so a free input right after ProcessFly
// shows that none began.
TEST_F(OilTest, AnEmptyJarOrAnotherCarriedThingAtTheBalloonStartsNothing)
{
    Start(0, 0, 3, 0);
    engine::GameObject* balloonObject = Off("Balloon");
    auto* balloon = balloonObject->AddComponent<location1pp::Baloon>();
    balloon->Animator = Rig("BalloonRig", {{"idle", 1.0f, true}, {"cap_not_closed", 0.2f}});
    balloonObject->SetActive(true);
    Frames(1);
    player->ObjectInHands = big;
    balloon->ProcessFly();
    EXPECT_FALSE(input->GlobalBlocked);
    auto* stone = AddInteractable<InventoryOnFloorObject>("Stone", 0, 0.1f);
    player->ObjectInHands = stone;
    balloon->ProcessFly();
    EXPECT_FALSE(input->GlobalBlocked);
}

// Position 4 is one past the last place index, 3, and stands for the hands: the big jar hangs on
// the cube's hand transform and plays the _hand form of its idle. Position 0 is an ordinary place.
TEST_F(OilTest, AJarStoredInTheHandsComesBackThereWithTheHandIdle)
{
    Start(0, 2, 4, 3);
    EXPECT_EQ(big->GetTransform()->parent(), cube->InHandsTransform.Get());
    EXPECT_EQ(On(big->Animator.Get()), "idle_3_hand");
    EXPECT_EQ(big->OilAmount, 3);
    EXPECT_EQ(small->GetTransform()->parent(), holder->Places[0]->HolderFor("Jar"));
    EXPECT_EQ(On(small->Animator.Get()), "idle_2");
}

// Three of the four values are bad: position 7 where places end at 3, amount 9 in a jar of 3, and
// position -1. The big jar's amount of 2 fits its capacity of 5 and is kept.
TEST_F(OilTest, StoredPositionsAndAmountsOutOfRangeFallBackToTheScenesWithALineEach)
{
    holder->SmallPos = 1;
    holder->SmallAmount = 1;
    helperObject->SetActive(true); // the scene's values are taken now
    holder->SmallPos = 7;
    holder->SmallAmount = 9;
    holder->BigPos = -1;
    holder->BigAmount = 2;
    small = MakeJar("Jar", 3);
    big = MakeJar("BigJar", 5);
    const int before = Logged("lies outside");
    small->GetGameObject()->SetActive(true);
    big->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Logged("lies outside"), before + 3);
    EXPECT_EQ(holder->SmallPos, 1);
    EXPECT_EQ(small->OilAmount, 1);
    // No position was set for the big jar before the holder was switched on, so the fallback is
    // the initial 0.
    EXPECT_EQ(holder->BigPos, 0);
    EXPECT_EQ(big->OilAmount, 2);
}

// Empty hands are ignored without a gesture, while a carried object that is not a jar earns
// exactly one refusal.
TEST_F(OilTest, APlaceRefusesWhatIsNotAJarAndIgnoresTapsWithEmptyHands)
{
    Start(0, 0, 1, 0);
    auto* place = AddInteractable<location1pp::JarPlace>("JarPlace", 1, 0.7f);
    Frames(1);
    const int refusals = FalseGestures();
    place->OnUse();
    EXPECT_EQ(FalseGestures(), refusals) << "empty hands: nothing";
    auto* stone = AddInteractable<InventoryOnFloorObject>("Stone", 0, 0.1f);
    player->ObjectInHands = stone;
    place->OnUse();
    EXPECT_EQ(FalseGestures(), refusals + 1);
}

} // namespace
