/*
 * Tests a climbable chain of places: how the girl gets on, hops between places, gets off, and is
 * put back after a restore. MakeChain builds an inactive chain, a test adjusts it, and Activate
 * switches it on and steps one frame so that start-up sees the final fields. Clicks go in through
 * a place or straight to the chain, Hop steps until PlayerJumping falls and returns the game time
 * spent, and the broadcasts show which animations were asked for and in what order. The player,
 * map and input state come from the shared gameplay fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/character/GirlShell.h"
#include "core/character/PlayerStates.h"
#include "core/movement/AnMovementMainObject.h"
#include "core/movement/AnMovementPlace.h"
#include "core/movement/AnMovementSaveHelper.h"
#include "core/movement/AnMovementWithSteps.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace
{

// The gameplay scene with a girl body and a chain of four places going up from the ground at x 1.
class AnMovementTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        GameObject* body = GameObject::Create("Girl");
        // The body stays inactive while its parts are wired together, so its components wake up
        // with the animator, tables and collider already in place.
        body->SetActive(false);
        skeleton = body->AddComponent<engine::SkeletonAnimation>();
        // The skeleton has no bones or skins, just names and durations. The durations matter: a
        // jump without a wait time lasts as long as its animation, such as the 1 s of "07 -
        // action".
        skeleton->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(nlohmann::json::parse(R"({
            "animations": [{"name": "01 - idle", "duration": 2}, {"name": "13 - idle_short", "duration": 2},
                           {"name": "04 - walk_jump", "duration": 1}, {"name": "07 - action", "duration": 1},
                           {"name": "05 - turn_around", "duration": 0.6}, {"name": "03 - walk_home", "duration": 0.8},
                           {"name": "30 - jump_up", "duration": 0.9}, {"name": "30 - jump_down", "duration": 0.7}]})"),
                                                                                       "girl", "test"));
        girl = body->AddComponent<GirlShell>();
        girl->Animator = skeleton;
        girl->AnimationKeyToAnimations.Set("idle", "01 - idle");
        girl->AnimationKeyToAnimations.Set("turn", "05 - turn_around");
        girl->AnimationKeyToAnimations.Set("move0", "03 - walk_home");
        girl->AnimationKeyToAnimations.Set("jump_up", "30 - jump_up");
        girl->AnimationKeyToAnimations.Set("jump_down", "30 - jump_down");
        girl->AnimationKeyToAnimations.Set("climb", "07 - action");
        // Both waits are shorter than their animations (0.6 against 0.9 s, 0.45 against 0.7 s), so
        // a measured hop shows which of the two ended it. "climb" is left out on purpose for the
        // test of a jump without a time.
        girl->JumpAnimationsToTimeWait.Set("jump_up", 0.6f);
        girl->JumpAnimationsToTimeWait.Set("jump_down", 0.45f);
        girl->Collider = body->AddComponent<engine::BoxCollider2D>();
        player->GirlShell = girl;
        body->SetActive(true);
        E().Step();
        Play("01 - idle");
    }

    // A chain object (inactive until Activate) with `count` places; place 1 sits on edge 0.
    template <class Chain = AnMovementMainObject>
    Chain* MakeChain(int count = 4)
    {
        // chainObject points at the newest chain only. A test that builds a second one has to
        // switch the first off beforehand, because Activate and later SetActive calls no longer
        // reach it.
        chainObject = GameObject::Create("Tree");
        chainObject->SetActive(false);
        auto* chain = chainObject->AddComponent<Chain>();
        chain->Places = engine::Array<engine::Handle<AnMovementPlace>>::New(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            GameObject* o = GameObject::Create("Place" + std::to_string(i));
            // Each place gets its own spot, for instance place 2 at (1.2, 2), so comparing
            // positions tells exactly which place the player is on.
            o->GetTransform()->SetPosition({1.0f + 0.1f * static_cast<float>(i), static_cast<float>(i), 0});
            auto* place = o->AddComponent<AnMovementPlace>();
            place->Index = i;
            place->AnMovementMainObject = chain;
            place->AnimationStr = "jump_up";
            place->AnimationDownStr = "jump_down";
            place->RightOriented = true;
            place->Collider = o->AddComponent<engine::BoxCollider2D>();
            place->ConnectedToEdge = map->EdgeAt(0);
            place->EdgeT = 0.5f;
            chain->Places[static_cast<size_t>(i)] = place;
        }
        // The way off lies on edge 1 at t 0.25, while the places hang on edge 0 at t 0.5. A player
        // put back at the entry point would therefore be noticed.
        chain->EdgeToSetPlayerOnEnd = map->EdgeAt(1);
        chain->EdgeTToSetPlayerOnEnd = 0.25f;
        blocker = GameObject::Create("Fence")->AddComponent<engine::BoxCollider2D>();
        chain->CollidersToDisable = engine::Array<engine::Handle<engine::Collider2D>>::Of({blocker});
        return chain;
    }
    void Activate()
    {
        chainObject->SetActive(true);
        E().Step();
    }
    AnMovementPlace* PlaceOf(AnMovementMainObject* chain, int i) const { return chain->Places[static_cast<size_t>(i)].Get(); }
    // The result is in place order, so index i in an expected vector stands for place i.
    std::vector<bool> CollidersOn(AnMovementMainObject* chain) const
    {
        std::vector<bool> on;
        for (auto& p : chain->Places)
            on.push_back(p->Collider->IsEnabled());
        return on;
    }
    // The animation loops, so it stays the current one on track 0 until something else replaces
    // it. Tests rely on this to keep the girl busy or idle for as long as they need.
    void Play(const char* animation) { skeleton->GetAnimationState()->SetAnimation(0, animation, true); }
    Vector3 PlayerAt() const { return player->GetTransform()->position(); }
    // Steps until the hop ends; returns its length in seconds.
    double Hop(AnMovementMainObject* chain)
    {
        // The length is game time counted in whole frames, which is why callers compare it with a
        // tolerance. If the hop has not ended after 600 steps, the expectation fails instead of
        // the test hanging.
        double start = engine::Time::timeAsDouble();
        EXPECT_TRUE(E().StepUntil([&] { return !chain->PlayerJumping; }, 600));
        return engine::Time::timeAsDouble() - start;
    }
    // Puts the girl on place `i` of an active chain, the way a climb from the ground does.
    void Climb(AnMovementMainObject* chain)
    {
        // The target is place 1, entered from the ground through OnUse without the walk that a
        // click would start.
        PlaceOf(chain, 1)->OnUse();
        Hop(chain);
        // Without an idle on the track she could still count as busy, and the next click would be
        // stored instead of starting a hop.
        Play("01 - idle");
    }
    std::vector<std::string> BroadcastsSince(size_t from) const
    {
        auto all = Broadcasts();
        // `from` is a Broadcasts().size() taken earlier in the same test. It must not exceed the
        // present count, or the range would start past the end.
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }

    GameObject* chainObject = nullptr;
    engine::BoxCollider2D* blocker = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    GirlShell* girl = nullptr;
};

TEST_F(AnMovementTest, TheGirlClimbsOntoPlaceOneAndOnlyItsNeighboursStayClickable)
{
    auto* chain = MakeChain();
    Activate();
    PlaceOf(chain, 1)->OnUse();
    // Everything down to the animation check is tested before a frame is stepped, so OnUse itself
    // must lock input, change state and start the jump.
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(chain->PlayerJumping);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerObjectMove);
    EXPECT_TRUE(player->OnMoveObject);
    EXPECT_FALSE(blocker->IsEnabled()) << "the object-move state switches the chain's colliders off";
    EXPECT_FALSE(girl->Collider->IsEnabled());
    EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(0)->AnimationName(), "30 - jump_up");

    EXPECT_NEAR(Hop(chain), 0.6, 0.02);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_EQ(chain->CurrentlyOnPlace, 1);
    EXPECT_EQ(chain->TargetPlace, 1);
    EXPECT_TRUE(chain->IsPlayerOn);
    // On place 1 of four, the neighbours 0 and 2 can be clicked, while her own place and the
    // distant place 3 cannot.
    EXPECT_EQ(CollidersOn(chain), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(PlayerAt(), PlaceOf(chain, 1)->GetTransform()->position());
    EXPECT_EQ(Broadcasts().back(), "idle");
}

TEST_F(AnMovementTest, TheBusyTestLetsIdlesAndTheWalkJumpThrough)
{
    const std::pair<const char*, bool> cases[] = {
        {"01 - idle", false}, {"13 - idle_short", false}, {"04 - walk_jump", false}, {"07 - action", true}};
    for (auto [animation, busy] : cases)
    {
        SCOPED_TRACE(animation);
        Play(animation);
        EXPECT_EQ(AnMovementMainObject::GirlIsBusy(), busy);
    }
    // With the track cleared there is no animation name to look at, and that case counts as busy,
    // not idle.
    skeleton->GetAnimationState()->ClearTrack(0);
    EXPECT_TRUE(AnMovementMainObject::GirlIsBusy()) << "nothing playing";
}

TEST_F(AnMovementTest, AClickWhileBusyWaitsForIdleAndALaterClickReplacesIt)
{
    auto* chain = MakeChain();
    Activate();
    Climb(chain);
    Play("07 - action");
    // The chain remembers a single target. Place 2 is stored first, then place 0 overwrites it,
    // and five frames of waiting leave it untouched.
    PlaceOf(chain, 2)->OnMouseClick();
    PlaceOf(chain, 0)->OnMouseClick();
    E().Step(5);
    EXPECT_FALSE(chain->PlayerJumping) << "no hop while she is busy";
    EXPECT_EQ(chain->PendingTarget(), 0);

    Play("01 - idle");
    E().Step();
    EXPECT_TRUE(chain->PlayerJumping);
    EXPECT_EQ(chain->TargetPlace, 0) << "the later click won";
    // -1 means that no click is waiting; the stored target is used up when its hop starts.
    EXPECT_EQ(chain->PendingTarget(), -1);
}

TEST_F(AnMovementTest, APendingClickOnTheCurrentPlaceIsDropped)
{
    auto* chain = MakeChain();
    Activate();
    Climb(chain);
    Play("07 - action");
    // She already stands on place 1, so this target is thrown away on the next frame even though
    // she is still busy. Going idle afterwards must not start a hop.
    chain->ProcessPlaceClick(1);
    E().Step();
    EXPECT_EQ(chain->PendingTarget(), -1);
    Play("01 - idle");
    E().Step(3);
    EXPECT_FALSE(chain->PlayerJumping);
}

TEST_F(AnMovementTest, AHopToTheGroundPutsThePlayerOnTheExitEdgeIdleWithThePlaceCollidersOff)
{
    auto* chain = MakeChain();
    Activate();
    Climb(chain);
    PlaceOf(chain, 0)->OnMouseClick();
    EXPECT_EQ(PlayerAt(), PlaceOf(chain, 0)->GetTransform()->position()) << "a jump down starts at the lower place";
    EXPECT_NEAR(Hop(chain), 0.45, 0.02);
    EXPECT_EQ(chain->CurrentlyOnPlace, 0);
    EXPECT_FALSE(chain->IsPlayerOn);
    EXPECT_FALSE(player->OnMoveObject);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    // Edge 1 at t 0.25 is the exit set in MakeChain. The map's own record of the player has to
    // agree with the position checked below, or the next walk would begin from the wrong point.
    EXPECT_EQ(map->CurrentPlayerEdge, 1);
    EXPECT_FLOAT_EQ(map->PlayerCurrentT, 0.25f);
    EXPECT_NEAR(PlayerAt().x, map->EdgeAt(1)->Line->GetPoint(0.25f).x, 1e-5f);
    EXPECT_EQ(CollidersOn(chain), (std::vector<bool>(4, false)));
    EXPECT_TRUE(blocker->IsEnabled()) << "back with the end of the object-move state";
    EXPECT_FALSE(input->GlobalBlocked);
}

TEST_F(AnMovementTest, FromTheLastPlaceTheGirlTurnsBeforeHoppingDown)
{
    // With three places, index 2 is the end of the chain, the spot from which a turn has to come
    // before the jump down.
    auto* chain = MakeChain(3);
    Activate();
    Climb(chain);
    chain->ProcessPlaceClick(2);
    Hop(chain);
    Play("01 - idle");
    size_t before = Broadcasts().size();
    chain->ProcessPlaceClick(1);
    EXPECT_EQ(BroadcastsSince(before), (std::vector<std::string>{"turn"}));
    // The turn takes 0.566 s, a little less than its 0.6 s animation, and the jump down waits 0.45
    // s, about 1.016 s together. Right after the click only "turn" has been broadcast; "jump_down"
    // follows once the turn is over.
    EXPECT_NEAR(Hop(chain), 0.566 + 0.45, 0.03);
    auto said = BroadcastsSince(before);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[1], "jump_down");
}

TEST_F(AnMovementTest, ALandingFacingTheOtherWayTurnsAndHoldsInputASecondLonger)
{
    auto* chain = MakeChain();
    // Place 1 faces right and place 2 now faces left, so landing on place 2 needs a turn.
    PlaceOf(chain, 2)->RightOriented = false;
    Activate();
    Climb(chain);
    size_t before = Broadcasts().size();
    chain->ProcessPlaceClick(2);
    // The jump's 0.6 s plus one more second for the turn gives 1.6 s before PlayerJumping falls.
    EXPECT_NEAR(Hop(chain), 0.6 + 1.0, 0.03);
    auto said = BroadcastsSince(before);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "jump_up");
    EXPECT_EQ(said[1], "turn");
}

TEST_F(AnMovementTest, AJumpWithoutATimeWaitsForItsAnimationAndNeverLocksInput)
{
    auto* chain = MakeChain();
    // "climb" has an animation but no entry among the wait times, so the chain logs that and falls
    // back to the 1 s length of "07 - action".
    PlaceOf(chain, 1)->AnimationStr = "climb";
    Activate();
    PlaceOf(chain, 1)->OnUse();
    EXPECT_TRUE(Logs().ContainsSubstring("has no 'climb'"));
    EXPECT_NEAR(Hop(chain), 1.0, 0.02) << "the length of the jump's animation";
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_EQ(chain->CurrentlyOnPlace, 1);
}

TEST_F(AnMovementTest, AHopCutShortReleasesTheInputLock)
{
    auto* chain = MakeChain();
    Activate();
    PlaceOf(chain, 1)->OnUse();
    E().Step(3);
    ASSERT_TRUE(input->GlobalBlocked);
    // Switching the object off mid-hop has to release the lock and end the jump within this call,
    // as no frame is stepped before the checks.
    chainObject->SetActive(false);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(chain->PlayerJumping);
}

TEST_F(AnMovementTest, ARestoredPlacePutsThePlayerBackOnTheChain)
{
    struct Case
    {
        int restored, place;
        bool logged;
    };
    // Index 2 exists and is kept. 9 lies past the last index 3 and falls back to place 1, while -3
    // falls back to 0, the ground; both of those are logged.
    const Case cases[] = {{2, 2, false}, {9, 1, true}, {-3, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.restored);
        // Each case starts from an idle player facing right, so neither the state nor the
        // direction can be left over from the case before.
        player->SetTransitionForce(Transition::PlayerIdle);
        player->RightOriented = true;
        Logs().Clear();
        auto* chain = MakeChain();
        PlaceOf(chain, 2)->RightOriented = false;
        // The index is written while the chain is still inactive, as a restore would do, because
        // start-up is what reads it.
        chain->CurrentlyOnPlace = c.restored;
        Activate();
        EXPECT_EQ(chain->CurrentlyOnPlace, c.place);
        EXPECT_EQ(Logs().ContainsSubstring("is not on the chain"), c.logged);
        // On the ground there are no neighbours to check, and c.place - 1 below would index in
        // front of the vector.
        if (c.place == 0)
        {
            EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
            continue;
        }
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerObjectMove);
        std::vector<bool> on(4, false);
        // For place 2 this switches on indexes 1 and 3, for place 1 indexes 0 and 2.
        on[static_cast<size_t>(c.place - 1)] = on[static_cast<size_t>(c.place + 1)] = true;
        EXPECT_EQ(CollidersOn(chain), on);
        EXPECT_EQ(player->RightOriented, PlaceOf(chain, c.place)->RightOriented) << "turned to the place";
        if (c.logged)
        {
            EXPECT_EQ(PlayerAt(), PlaceOf(chain, 1)->GetTransform()->position());
        }
        // The old chain is switched off before the next case builds its own, so two chains never
        // hold the player at once.
        chainObject->SetActive(false);
    }
}

TEST_F(AnMovementTest, TheCubeHeadWalksToPlaceOneAndOnlyTriesToClimb)
{
    auto* chain = MakeChain();
    PlaceOf(chain, 1)->CanCubeTry = true;
    Activate();
    player->SetCurrentPlayerState(PlayerState::CubeHead);
    // A click, unlike OnUse, first walks the player to the place. The attempt to climb comes at
    // the end of that walk, so the test waits for the move state to finish.
    PlaceOf(chain, 1)->OnMouseClick();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() != StateID::PlayerMove; }, 600));
    EXPECT_EQ(Broadcasts().back(), "climb");
    EXPECT_FALSE(chain->PlayerJumping);
    EXPECT_EQ(chain->CurrentlyOnPlace, 0);
    EXPECT_FALSE(player->OnMoveObject);
}

TEST_F(AnMovementTest, StepsWalkTheLeftPlaceBeforeTheJumpAndTheReachedPlaceAfterIt)
{
    auto* chain = MakeChain<AnMovementWithSteps>();
    auto mark = [](const char* name, Vector3 at) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        return o->GetTransform();
    };
    AnMovementPlace* one = PlaceOf(chain, 1);
    AnMovementPlace* two = PlaceOf(chain, 2);
    // The Up pair is walked before leaving upwards and the Down pair after arriving from below.
    // Place 1 has only an Up pair, so climbing onto it from the ground still ends at the place
    // itself.
    one->UpStart = mark("UpStart1", {1.0f, 1, 0});
    one->UpEnd = mark("UpEnd1", {1.5f, 1, 0});
    two->DownStart = mark("DownStart2", {1.6f, 2, 0});
    two->DownEnd = mark("DownEnd2", {2.0f, 2, 0});
    Activate();
    Climb(chain);
    EXPECT_EQ(PlayerAt(), one->GetTransform()->position()) << "no walk transforms: the default landing";

    size_t before = Broadcasts().size();
    chain->ProcessPlaceClick(2);
    double seconds = Hop(chain);
    // Place 1 is left by a walk from x 1.0 to 1.5, 0.5 units at 1.6 per second. Then come the 0.6
    // s jump and a walk from x 2.0 back to 1.6. That makes about 0.31 + 0.6 + 0.25 = 1.16 s.
    EXPECT_NEAR(seconds, 0.5 / 1.6 + 0.6 + 0.4 / 1.6, 0.1);
    EXPECT_EQ(BroadcastsSince(before), (std::vector<std::string>{"move0", "jump_up", "move0", "idle"}));
    EXPECT_EQ(PlayerAt(), two->DownStart->position());
    EXPECT_EQ(chain->CurrentlyOnPlace, 2);
}

TEST_F(AnMovementTest, AChainWithStepsKeepsItsPlaceOnTheSavedHelper)
{
    auto* chain = MakeChain<AnMovementWithSteps>();
    Activate();
    auto* saved = chainObject->GetComponent<AnMovementSaveHelper>();
    ASSERT_NE(saved, nullptr) << "added where the scene has none";
    Climb(chain);
    EXPECT_EQ(saved->CurrentlyOnPlace, 1);
    EXPECT_TRUE(saved->IsPlayerOn);
    EXPECT_FALSE(saved->PlayerJumping);
    chainObject->SetActive(false);

    // A restore writes the helper's fields before the chain's start-up.
    player->SetTransitionForce(Transition::PlayerIdle);
    auto* restored = MakeChain<AnMovementWithSteps>();
    // The place is set on the helper and not on the chain, so the chain can only know about place
    // 2 by reading the helper during start-up.
    chainObject->AddComponent<AnMovementSaveHelper>()->CurrentlyOnPlace = 2;
    Activate();
    EXPECT_EQ(restored->CurrentlyOnPlace, 2);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerObjectMove);
}

} // namespace
