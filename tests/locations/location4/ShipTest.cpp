/*
 * Plays through the ship puzzle: crossings between two moorings, pirates falling aboard, the
 * medallion that the fourth landing reveals, and the outro that sends the ship away. A test calls
 * MakeShip first, then MakeCockroach if it needs a pirate, since he is linked to the ship already
 * built. It then triggers taps, drops or landings directly, advances time by Seconds or Frames,
 * and reads the current animations, sound counts and flags. The clip lengths are set here, so the
 * waits are chosen to fall just past an event or the end of a clip.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/inventory/InventoryObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location4/Cockroach.h"
#include "locations/location4/Commander.h"
#include "locations/location4/Medalion.h"
#include "locations/location4/Ship.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;

namespace
{

// The two resting idles loop, while the other clips run once for one second. That is why a wait of
// 1.1 seconds is enough to see what follows a crossing, a catch or a sinking.
const std::vector<location4_tests::Anim> ShipAnimations = {
    {"idle_left", 2.0f, true}, {"idle_right", 2.0f, true}, {"move_left", 1.0f},         {"move_right", 1.0f},
    {"pirate_catch_lift", 1.0f}, {"pirate_catch_right", 1.0f}, {"flag_rise_left", 1.0f}, {"flag_rise_right", 1.0f},
    {"flag_idle_left", 1.0f},    {"flag_idle_right", 1.0f},    {"down_left", 1.0f},      {"down_right", 1.0f}};

class ShipTest : public location4_tests::Location4Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // The outro carries five events one second apart, well inside its 11 seconds. Steps of one
        // second after a first wait of 1.05 therefore land just behind one event at a time.
        return {Key("boat_left"),
                Key("boat_right"),
                Key("pendulum"),
                Key("pendulum_win"),
                {"outro", {"outro", 11.0f, false,
                           {{1.0f, "podmena"}, {2.0f, "arrive"}, {3.0f, "catch"}, {4.0f, "flag"}, {5.0f, "boat down"}}}}};
    }
    // The ship inside its group (the parent of its parent), its captain and its medallion.
    void MakeShip(bool right, bool away = false, int dropped = 0, const std::vector<InteractableObject*>& pirates = {})
    {
        // Leaving hides this outer object, so the tests on a ship that is away look at the group
        // and not at the ship itself.
        group = GameObject::Create("ShipGroup");
        GameObject* holder = GameObject::Create("ShipHolder");
        holder->GetTransform()->SetParent(group->GetTransform());
        ship = AddInteractable<location4::Ship>("Ship", 1, 0.5f);
        // The ship stays inactive while its links and saved values go in. Switched on earlier, it
        // could start up without its captain, medallion or restored state.
        ship->GetGameObject()->SetActive(false);
        ship->GetTransform()->SetParent(holder->GetTransform());
        ship->Animator = Skeleton("ShipSkeleton", ShipAnimations);
        ship->soundHelper = sounds = Sounds("ShipSounds");
        captain = AddInteractable<location4::Commander>("Captain", 1, 0.5f);
        captain->Animator = Skeleton("CaptainSkeleton", {{"idle4_breathe", 1.0f}, {"move", 1.0f}, {"medalion4_left", 1.0f},
                                                         {"medalion4_right", 1.0f}, {"yo-ho-ho", 1.0f}, {"arrive2", 1.0f},
                                                         {"idle1_looking", 1.0f}, {"idle2_yelling", 1.0f},
                                                         {"idle3_sneeze3", 1.0f}});
        ship->Commander = captain;
        medal = AddInteractable<location4::Medalion>("Medalion", 1, 0.5f);
        medal->Active = true;
        medal->Ship = ship;
        medal->Commander = captain;
        medal->Collider = medalCollider = medal->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // Collider and picture both start switched off, so that a reveal can be seen to turn them
        // on, the picture at once and the collider later.
        medalCollider->SetEnabled(false);
        medal->Animator = Skeleton("MedalSkeleton", {{"rest", 1.0f}, {"medalion_left", 1.0f}, {"medalion_right", 1.0f},
                                                     {"idle", 1.0f}});
        medal->Animator->GetGameObject()->SetActive(false);
        medal->soundHelper = Sounds("MedalSounds");
        auto item = std::make_shared<InventoryObject>();
        item->Key = "Medalion";
        medal->ToAdd = item;
        ship->Medalion = medal;
        // Without pirates the array is left unset, and the saved count alone decides how many are
        // aboard at the start.
        if (!pirates.empty())
        {
            ship->Pirates = engine::Array<engine::Handle<InteractableObject>>::New(pirates.size());
            for (size_t i = 0; i < pirates.size(); ++i)
                ship->Pirates[i] = pirates[i];
        }
        // Saved values are written before activation, in the way a loaded checkpoint would have
        // them ready for start-up.
        SetSaved(ship, "CurrentlyRight", right);
        SetSaved(ship, "_away", away);
        SetSaved(ship, "_dropped", dropped);
        ship->GetGameObject()->SetActive(true);
        Frames(1);
    }
    // Cockroach on shore with his in-ship figure held on "boat_in", and a "Pendant" in the inventory.
    location4::Cockroach* MakeCockroach(bool solved = false, bool gone = false)
    {
        // Needs MakeShip to have run, as the pirate is given whatever ship pointer the fixture
        // holds at this moment.
        auto* c = AddInteractable<location4::Cockroach>("Cockroach", 1, 0.5f);
        c->GetGameObject()->SetActive(false);
        c->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        c->Ship = ship;
        c->soundHelper = pirateSounds = Sounds("CockroachSounds");
        c->Animator = Skeleton("CockroachSkeleton", {{"idle", 2.0f, true}, {"idle_2", 1.0f}, {"idle_zoidberg", 1.0f},
                                                     {"no", 1.0f}, {"hypnosis2", 1.0f, false, {{0.5f, "Boat"}}},
                                                     {"back", 1.0f}});
        // He has two skeletons, one on shore and one in the ship. The second stands still at the
        // start of "boat_in" through a time scale of 0 until he really falls aboard.
        c->ShipAnimator = Skeleton("CockroachAboard", {{"boat_in", 1.0f}, {"boat_idle", 2.0f, true}});
        c->ShipAnimator->TimeScale = 0.0f;
        c->Minigame = GameObject::Create("HypnosisPanel");
        c->Minigame->SetActive(false);
        SetSaved(c, "_solved", solved);
        SetSaved(c, "_gone", gone);
        c->GetGameObject()->SetActive(true);
        // The fixture keeps this reference because tests pass the same object to OnDropReached
        // that lies in the inventory. A second call replaces it and adds another pendant.
        pendant = std::make_shared<InventoryObject>();
        pendant->Key = "Pendant";
        player->PlayerInventory->AddObjectToInventory(pendant, false);
        Frames(1);
        return c;
    }
    // Reports landings straight to the ship, without a pirate or any waiting, so a test can reach
    // a given count at once.
    void Land(int n)
    {
        for (int i = 0; i < n; ++i)
            ship->OnDroppedInShip();
    }

    // These stay null until MakeShip fills them, while pirateSounds and pendant wait for
    // MakeCockroach. Calling Land before MakeShip would use a null ship.
    GameObject* group = nullptr;
    location4::Ship* ship = nullptr;
    location4::Commander* captain = nullptr;
    location4::Medalion* medal = nullptr;
    engine::BoxCollider2D* medalCollider = nullptr;
    SoundHelperObject* sounds = nullptr;
    SoundHelperObject* pirateSounds = nullptr;
    InventoryObjectRef pendant;
};

// One mooring before the tap, with the girl's gesture and the ship's clip that the tap should
// start.
struct SideCase
{
    bool right;
    const char* gesture;
    const char* move;
};

class ShipSideTable : public ShipTest, public testing::WithParamInterface<SideCase>
{
};

// With right set, the ship rests in "idle_right", the girl plays "boat_right" for the side being
// left, the ship plays "move_left", and it ends in "idle_left".
TEST_P(ShipSideTable, ATapNamesTheSideLeftAndFlipsTheSideAtTheStart)
{
    const SideCase& c = GetParam();
    MakeShip(c.right);
    EXPECT_EQ(Current(ship->Animator.Get()), c.right ? "idle_right" : "idle_left");
    ship->OnMouseClick();
    EXPECT_EQ(Playing(girl), c.gesture);
    EXPECT_EQ(ship->CurrentlyRight, !c.right) << "the side changes as the crossing starts";
    EXPECT_TRUE(ship->Moving);
    EXPECT_EQ(Current(ship->Animator.Get()), c.move);
    EXPECT_EQ(Count(sounds, "move"), 1);
    EXPECT_EQ(Count(sounds, "command_girl"), 1);
    // The sound count shows that the second tap did nothing: it would be 2 if the crossing had
    // been started again.
    ship->OnMouseClick();
    EXPECT_EQ(Count(sounds, "move"), 1) << "a tap mid-crossing is ignored";
    Seconds(1.1);
    EXPECT_FALSE(ship->Moving);
    EXPECT_EQ(Current(ship->Animator.Get()), c.right ? "idle_left" : "idle_right");
}

INSTANTIATE_TEST_SUITE_P(Moorings, ShipSideTable,
                         testing::Values(SideCase{true, "boat_right", "move_left"},
                                         SideCase{false, "boat_left", "move_right"}));

// The catch takes the place of the crossing clip, so the crossing never reaches its own end.
// Moving has to be cleared by the catch, or later taps would go on being ignored.
TEST_F(ShipTest, ACatchThatReplacesACrossingLeavesTheShipTappable)
{
    MakeShip(false);
    ship->OnMouseClick();
    // The tap has already turned CurrentlyRight from false to true, which is why the catch plays
    // its right-hand clip although the ship set out from the left.
    ship->DropPirate();
    EXPECT_EQ(Current(ship->Animator.Get()), "pirate_catch_right") << "judged by the mooring it heads for";
    EXPECT_FALSE(ship->Moving);
    Seconds(1.1);
    EXPECT_EQ(Current(ship->Animator.Get()), "idle_right");
}

// The x offset expected of the medallion's picture while it is being revealed: 2.18 at the right
// mooring, 0 at the left.
struct RevealCase
{
    bool right;
    float shiftedX;
};

class MedalionRevealTable : public ShipTest, public testing::WithParamInterface<RevealCase>
{
};

TEST_P(MedalionRevealTable, TheFourthLandingRevealsTheMedalionShiftedOnlyAtTheRight)
{
    MakeShip(GetParam().right);
    // Three landings and then one more pin the threshold at exactly four.
    Land(3);
    EXPECT_FALSE(medal->Animator->GetGameObject()->ActiveSelf()) << "three landings change nothing";
    Land(1);
    EXPECT_TRUE(medal->Appeared());
    EXPECT_TRUE(medal->Animator->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(medal->Animator->GetTransform()->localPosition().x, GetParam().shiftedX);
    EXPECT_EQ(Count(sounds, "medalion3"), 1);
    EXPECT_FALSE(medalCollider->IsEnabled());
    // Once the one-second reveal is over the offset must return to 0 and the collider come on.
    // Until then the medallion is visible but cannot be picked up by a tap.
    Seconds(1.1);
    EXPECT_TRUE(medalCollider->IsEnabled());
    EXPECT_FLOAT_EQ(medal->Animator->GetTransform()->localPosition().x, 0.0f);
    EXPECT_EQ(Current(medal->Animator.Get()), "idle");
}

INSTANTIATE_TEST_SUITE_P(Moorings, MedalionRevealTable,
                         testing::Values(RevealCase{true, 2.18f}, RevealCase{false, 0.0f}));

TEST_F(ShipTest, TakingTheMedalionPlaysTheOutroEventsInOrderAndSendsTheShipAway)
{
    MakeShip(true);
    Land(4);
    // Lets the reveal clip end first, so the medallion is at rest when it is used.
    Seconds(1.1);
    medal->OnUse();
    EXPECT_TRUE(medal->Taken());
    // Index 0 is right because this test puts nothing else in the inventory before the medallion.
    EXPECT_EQ(player->PlayerInventory->InventoryObjects[0]->Key, "Medalion");
    // The checks follow the outro's events: at 1.05 s "podmena", 2.05 s "arrive", 3.05 s "catch",
    // 4.05 s "flag" and 5.05 s "boat down". The last wait covers the one-second "down_right",
    // after which the group and captain are hidden.
    Seconds(1.05);
    EXPECT_EQ(Current(captain->Animator.Get()), "yo-ho-ho");
    EXPECT_FALSE(medal->Animator->GetGameObject()->ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(Current(captain->Animator.Get()), "arrive2");
    Seconds(1.0);
    EXPECT_EQ(Current(ship->Animator.Get()), "pirate_catch_right");
    Seconds(1.0);
    EXPECT_EQ(Current(ship->Animator.Get()), "flag_rise_right");
    Seconds(1.0);
    EXPECT_TRUE(ship->Away());
    EXPECT_EQ(Current(ship->Animator.Get()), "down_right");
    Seconds(1.1);
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FALSE(captain->GetGameObject()->ActiveSelf());
}

// MakeShip runs a single frame after activation, so the hiding must come from start-up and cannot
// wait for the sinking clip.
TEST_F(ShipTest, AShipRestoredAwayHidesItsGroupAndCaptainAtOnce)
{
    MakeShip(false, true);
    EXPECT_FALSE(group->ActiveSelf());
    EXPECT_FALSE(captain->GetGameObject()->ActiveSelf());
}

TEST_F(ShipTest, AtStartUpTheCountFollowsThePiratesAboardAndFourRevealTheMedalion)
{
    // Four pirates restored aboard, the count saved before the last one settled.
    std::vector<InteractableObject*> pirates;
    for (int i = 0; i < 4; ++i)
    {
        auto* p = AddInteractable<location4::Cockroach>("Pirate" + std::to_string(i), 1, 0.5f);
        SetSaved(p, "_gone", true);
        pirates.push_back(p);
    }
    // Gives the pirates a frame of their own, before the ship that counts them is built.
    Frames(1);
    // The saved count says 3 but four pirates report being aboard, and the ship must end at 4. The
    // medallion is then already in "idle" with its collider on, without playing the reveal.
    MakeShip(false, false, 3, pirates);
    EXPECT_EQ(ship->Dropped(), 4);
    EXPECT_TRUE(medal->Appeared());
    EXPECT_TRUE(medal->Animator->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(medalCollider->IsEnabled());
    EXPECT_EQ(Current(medal->Animator.Get()), "idle");
}

TEST_F(ShipTest, ThePendantOpensTheHypnosisUntilItIsWonThenHypnotisesAtOnce)
{
    MakeShip(false);
    auto* c = MakeCockroach();
    c->OnDropReached(pendant);
    EXPECT_TRUE(c->Minigame->ActiveSelf());
    EXPECT_EQ(Current(c->Animator.Get()), "idle");
    // Closing the panel is not a win: the next drop has to open it again instead of starting the
    // hypnosis.
    c->CloseModal();
    EXPECT_FALSE(c->Minigame->ActiveSelf());
    c->OnDropReached(pendant);
    c->OnMinigameSovled();
    EXPECT_TRUE(c->Solved());
    EXPECT_FALSE(c->Minigame->ActiveSelf());
    EXPECT_EQ(Current(c->Animator.Get()), "hypnosis2");
    EXPECT_FALSE(c->Usable) << "no talk may replace the fall";
    EXPECT_EQ(Count(pirateSounds, "hypnosis2 submarine"), 1);
    EXPECT_EQ(Playing(girl), "pendulum_win");
}

// He is restored as solved, so the drop skips the minigame and starts "hypnosis2" directly.
TEST_F(ShipTest, WithTheShipLeftTheHypnotisedPirateLandsAndIsCounted)
{
    MakeShip(false);
    auto* c = MakeCockroach(true);
    int before = PlayerCheckpoints();
    c->OnDropReached(pendant);
    // The "Boat" event sits at 0.5 s of the one-second clip, so 0.55 s shows the ship reacting
    // while he is still falling. At 1.05 s the clip is over and he counts as aboard.
    Seconds(0.55);
    EXPECT_EQ(Current(ship->Animator.Get()), "pirate_catch_lift") << "the Boat event";
    Seconds(0.5);
    EXPECT_TRUE(c->IsAboard());
    EXPECT_FALSE(Holds("Pendant")) << "the pendant is used up";
    EXPECT_GE(PlayerCheckpoints(), before + 1);
    // About 3.05 s after the drop his shore picture is gone and "boat_in" runs. That clip lasts
    // one second, and the landing is counted only at its end, which the last wait passes.
    Seconds(2.0);
    EXPECT_FALSE(c->Animator->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Current(c->ShipAnimator.Get()), "boat_in");
    Seconds(1.05);
    EXPECT_EQ(ship->Dropped(), 1);
    EXPECT_EQ(Current(c->ShipAnimator.Get()), "boat_idle");
}

TEST_F(ShipTest, WithTheShipRightHeFallsIntoTheWaterEachTimeAndKeepsThePendantForLater)
{
    MakeShip(true);
    auto* c = MakeCockroach(true);
    // Two rounds prove that a failed fall leaves nothing behind that blocks the next: the pendant
    // is kept and he becomes usable again.
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        c->OnDropReached(pendant);
        Seconds(3.05);
        EXPECT_EQ(Current(c->Animator.Get()), "back");
        EXPECT_FALSE(c->IsAboard());
        EXPECT_TRUE(Holds("Pendant"));
        EXPECT_FALSE(c->Usable);
        Seconds(1.0);
        EXPECT_TRUE(c->Usable) << "usable again when he is back";
        Seconds(3.0);
    }
    // Counts the log lines, one for each fall, so the unlock is asked for on both attempts and not
    // just the first.
    size_t unlocks = 0;
    for (const auto& line : _log->Texts(engine::LogLevel::Info))
        unlocks += line == "Unlocking Achievement PIRATE_GOT_INTO_WATER_L4" ? 1 : 0;
    EXPECT_EQ(unlocks, 2u);
    EXPECT_EQ(ship->Dropped(), 0);
}

TEST_F(ShipTest, APirateRestoredAboardRestsInTheShipAndOneRestoredOnShoreIsUsable)
{
    MakeShip(false);
    auto* aboard = MakeCockroach(true, true);
    EXPECT_FALSE(aboard->Animator->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Current(aboard->ShipAnimator.Get()), "boat_idle");
    EXPECT_FALSE(aboard->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsEnabled());

    auto* shore = AddInteractable<location4::Cockroach>("Shore", 1, 0.5f);
    shore->GetGameObject()->SetActive(false);
    auto* collider = shore->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    collider->SetEnabled(false);
    // Usable is restored as false and the collider is off, as if saved in the middle of his
    // return. Nothing would later finish that climb, so start-up must turn both on again.
    SetSaved(shore, "Usable", false);
    shore->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(shore->Usable) << "a checkpoint taken while he climbed back";
    EXPECT_TRUE(collider->IsEnabled());
}

} // namespace
