/*
 * Drives one player character through its state machine on the fixture's small walking map and
 * checks what each request leaves behind. Requests go in through SetTarget, SetTransition,
 * SetTransitionForce or SetCutsceneState; results are read back as the current state, the position
 * on the map, the broadcast keys, the log and the checkpoint count. Some effects are visible as
 * soon as the call returns, while others need frames or seconds to pass, so where the stepping
 * calls stand is part of what each test checks. Behaviour that depends on the rest of the game is
 * switched through the PlayerServices hooks.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerServices.h"
#include "core/character/PlayerStates.h"
#include "core/interaction/EmptyObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include <nlohmann/json.hpp>
#include "tests/core/support/GameplayFixture.h"

namespace
{

// Counts its uses, so a test can tell a second use from the first. It reports the base's class
// info, so code that goes by GetClass sees a plain InteractableObject.
class Counter : public InteractableObject
{
public:
    const engine::ClassInfo& GetClass() const override { return InteractableObject::StaticClass(); }
    void OnUse() override { ++uses; }
    int uses = 0;
};

// The tests rely on the fixture's map: the player starts at vertex 0, edge 0 leads to vertex 1,
// and edge 1 leads on to vertex 2. A position is an edge index plus a t, so edge 0 at 1.0 and edge
// 1 at 0.0 are the same spot.
class PlayerCharacterTest : public GameplayFixture
{
protected:
    // Counts over the whole list of broadcasts so far, start-up included, so tests that care about
    // one step compare with a count taken before it.
    int Count(const std::string& key) const
    {
        auto b = Broadcasts();
        return static_cast<int>(std::count(b.begin(), b.end(), key));
    }
    bool WalkUntilIdle(int maxFrames = 600)
    {
        return E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, maxFrames);
    }
};

TEST_F(PlayerCharacterTest, StartUpEntersIdleThroughItsSelfTransition)
{
    EXPECT_TRUE(Logs().Contains(" set transition PlayerIdle"));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_TRUE(input->CanMove);
    // The checkpoint is not taken inside the transition itself, so a frame has to pass before it
    // can be counted.
    E().Step();
    EXPECT_GE(checkpoints, 1) << "entering idle takes a checkpoint once nothing blocks";
}

TEST_F(PlayerCharacterTest, AFreeWalkFollowsThePathAndArrivesInIdle)
{
    // Asks for the far end of edge 1. From vertex 0 the path then lists the vertices still to
    // pass, 1 and 2, without the starting one.
    player->SetTarget(1, 1.0f);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(player->playerMovingState->path, (std::vector<int>{1, 2}));
    // Waits for the walk to be left rather than for idle, so that ending in some other state is
    // caught by the next check instead of being stepped over.
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() != StateID::PlayerMove; }, 600));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(map->CurrentPlayerVertice, 2);
    EXPECT_EQ(map->CurrentPlayerEdge, 1);
    EXPECT_NEAR(player->GetTransform()->position().x, 4.0f, 0.1f);
    EXPECT_EQ(Count("move"), 2) << "one at the start, one turning onto the second edge";
}

TEST_F(PlayerCharacterTest, AWalkWaitsWhileARestoreIsUnderWayAndThenGoesOn)
{
    bool restoring = true;
    // The hook holds a reference to the local flag, so clearing the flag further down releases the
    // walk without installing the hook again.
    PlayerServices::RestoreInProgress() = [&restoring] { return restoring; };
    player->SetTarget(1, 1.0f);
    // Both values are taken after the request and before any frame. The state is already
    // PlayerMove, so it is progress along the edge that the restore holds back, not the start of
    // the walk.
    const float t0 = map->PlayerCurrentT;
    const float x0 = player->GetTransform()->position().x;
    E().Step(10);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(map->PlayerCurrentT, t0);
    EXPECT_EQ(player->GetTransform()->position().x, x0);
    restoring = false;
    EXPECT_TRUE(WalkUntilIdle());
    EXPECT_EQ(map->CurrentPlayerVertice, 2);
}

TEST_F(PlayerCharacterTest, AUseWalkCallsOnUseOnArrivalAndOnTheSpotAtOnce)
{
    auto* o = engine::GameObject::Create("Thing");
    o->GetTransform()->SetPosition({3, 5});
    auto* thing = o->AddComponent<Counter>();
    thing->ConnectedToEdge = map->EdgeAt(0);
    thing->EdgeT = 1.0f;
    thing->Active = true;
    player->SetTarget(thing, false);
    ASSERT_TRUE(E().StepUntil([&] { return thing->uses > 0; }, 600));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    // Standing on the spot, facing it: used at once, without a walk.
    int moves = Count("move");
    // No frame is stepped between this call and the checks, so the second use has to happen inside
    // SetTarget. An unchanged "move" count shows that no walk was started on the way.
    player->SetTarget(thing, false);
    EXPECT_EQ(thing->uses, 2);
    EXPECT_EQ(Count("move"), moves);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

// A second use from where the player stands (walks end at a vertex): an object placed mid-edge,
// and one at a vertex that its edge shares with the edge the player came in on, are used after a
// walk of no length.
TEST_F(PlayerCharacterTest, ASecondUseFromTheSpotWhereThePlayerStandsStartsAtOnce)
{
    struct Case
    {
        const char* what;
        int firstEdge;
        float firstT;
        int secondEdge;
        float secondT;
    };
    // The cases run on the same player, so each starts where the one before ended. The second case
    // ends at vertex 1, reached as edge 1 at 0.0 and then named as edge 0 at 1.0; the third
    // therefore begins with the player already on its first object's spot.
    for (const Case& c : {Case{"mid-edge, the same object", 1, 0.75f, 1, 0.75f},
                          Case{"a shared vertex, the other edge", 1, 0.0f, 0, 1.0f},
                          Case{"a shared vertex, the same edge", 0, 1.0f, 0, 1.0f}})
    {
        SCOPED_TRACE(c.what);
        auto* first = AddInteractable<Counter>("First", c.firstEdge, c.firstT);
        auto* second = AddInteractable<Counter>("Second", c.secondEdge, c.secondT);
        // Both objects sit at one point 50 units to the player's right, so the side to face is the
        // same for the second use as for the first.
        first->GetTransform()->SetPosition(player->GetTransform()->position() + engine::Vector3{50, 0, 0});
        second->GetTransform()->SetPosition(first->GetTransform()->position());
        player->SetTarget(first, false);
        // Waits for idle as well as for the use, because a request made in a state that cannot
        // take it would be kept as pending, and the second use would then test something else.
        ASSERT_TRUE(E().StepUntil([&] { return first->uses > 0 && player->CurrentStateID() == StateID::PlayerIdle; }, 900));
        player->SetTarget(second, false);
        ASSERT_TRUE(E().StepUntil([&] { return second->uses > 0; }, 60)) << "the second object was not used";
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
        EXPECT_FALSE(Logs().ContainsSubstring("cannot be reached"));
        engine::Engine::Destroy(first->GetGameObject());
        engine::Engine::Destroy(second->GetGameObject());
        E().Step();
    }
}

TEST_F(PlayerCharacterTest, AnUnreachableTargetEndsTheWalkInIdleWithAWarning)
{
    // Edge 1 is taken off the lists of both its vertices: vertex 2 keeps no edges and vertex 1
    // keeps only edge 0. A search from vertex 0 can then get no further than vertex 1, and the
    // refusal shows before any frame is stepped.
    map->VerticeAt(2)->Edges = engine::Array<engine::Handle<Edge>>::New(0);
    map->VerticeAt(1)->Edges = engine::Array<engine::Handle<Edge>>::Of({map->EdgeAt(0)});
    player->SetTarget(1, 1.0f);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_TRUE(Logs().ContainsSubstring("cannot be reached"));
}

TEST_F(PlayerCharacterTest, RequestsInLongIdleWaitAsThePendingTargetAndOnlyTheLastIsKept)
{
    auto* a = AddInteractable<EmptyObject>("A", 0, 0.5f);
    auto* b = AddInteractable<EmptyObject>("B", 1, 0.5f);
    // Long idle lasts only while a hint window is active; without this hook the state would fall
    // straight back to idle and the requests would start at once.
    PlayerServices::HintWindowActive() = [] { return true; };
    player->SetTransitionForce(Transition::PlayerLongIdle);
    player->SetTarget(a, false);
    player->SetTarget(b, false);
    EXPECT_TRUE(player->HasPendingTarget());
    E().Step();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerLongIdle);
    // Leaving long idle is what frees the pending request. The next frame starts the walk to b; a
    // was overwritten by the second SetTarget.
    player->SetTransitionForce(Transition::PlayerIdle);
    E().Step();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(player->TargetInteractable.Get(), b);
    // PendingTarget still tests true while the walk to b is under way, so by itself it does not
    // mean that a request is waiting.
    EXPECT_TRUE(player->PendingTarget);
}

TEST_F(PlayerCharacterTest, DroppingThePendingTargetKeepsTheWalkUnderWay)
{
    auto* a = AddInteractable<Counter>("A", 0, 1.0f);
    auto* b = AddInteractable<Counter>("B", 1, 1.0f);
    a->GetTransform()->SetPosition({3, 5}); // ahead: no turn on arrival
    player->SetTarget(a, false);
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    player->CanSwitch = false; // a request now has to wait
    player->SetTarget(b, false);
    ASSERT_NE(player->PendingMoveTarget(), nullptr);
    EXPECT_EQ(player->PendingMoveTarget()->InteractableObject.Get(), b);

    // The drop comes before CanSwitch is given back; in the other order the waiting request would
    // be free to start. TargetInteractable is left alone, so the walk to a keeps its goal.
    player->DropPendingTarget();
    player->CanSwitch = true;
    EXPECT_EQ(player->PendingMoveTarget(), nullptr);
    EXPECT_EQ(player->TargetInteractable.Get(), a);
    ASSERT_TRUE(E().StepUntil([&] { return a->uses > 0; }, 600)) << "the walk to A goes on";
    // Sixty more frames after the arrival give a leftover request time to show itself, either as a
    // use of b or as a move onto edge 1.
    E().Step(60);
    EXPECT_EQ(b->uses, 0) << "the dropped request never starts";
    EXPECT_EQ(map->CurrentPlayerEdge, 0);
}

TEST_F(PlayerCharacterTest, CutscenesHoldTheStateUntilTheirTimeAndForceBreaksThrough)
{
    player->SetCutsceneState(2.0f, false);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_FALSE(engine::Cursor::visible());
    // Cleared so that the empty log below speaks for the refused SetTransition alone.
    Logs().Clear();
    player->SetTransition(Transition::PlayerIdle);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_TRUE(Logs().Lines().empty()) << "dropped without a trace";
    // 2.1 seconds is just past the 2.0 asked for, so the cutscene ends by its own time and shows
    // the cursor again.
    E().AdvanceTime(2.1);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_TRUE(engine::Cursor::visible());

    PlayerServices::HintWindowActive() = [] { return true; };
    player->SetTransitionForce(Transition::PlayerLongIdle);
    player->SetCutsceneState(2.0f, true);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerLongIdle) << "the table refuses it";
    // The mini cutscene is refused from long idle but accepted from PlayerAnimating, so the player
    // is forced there by way of idle before asking again. The second argument of SetCutsceneState
    // picks the mini variant.
    player->SetTransitionForce(Transition::PlayerIdle);
    player->SetTransitionForce(Transition::PlayerAnimating);
    player->SetCutsceneState(2.0f, true);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
}

TEST_F(PlayerCharacterTest, TheFormSwitchAndTheMirror)
{
    auto* sound = engine::GameObject::Create("Sound")->AddComponent<SoundHelperObject>();
    player->SoundHelper = sound;
    player->SwitchPlayerState();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::CubeHead);
    EXPECT_EQ(sound->Requested(), (std::vector<std::string>{"poof_to_cube"}));
    EXPECT_EQ(Count("switch"), 1);
    // The first call has left the player in PlayerAnimating, so this one must do nothing; the
    // count of "switch" stays at 1.
    player->SwitchPlayerState();
    EXPECT_EQ(Count("switch"), 1) << "only from idle";

    engine::Vector3 before = player->GetTransform()->localScale();
    player->SwitchScaling();
    EXPECT_FALSE(player->RightOriented);
    EXPECT_LT(player->GetTransform()->localScale().x, 0.0f);
    // Mirroring changes the sign of the x scale, so two calls must give back exactly the scale
    // saved before them.
    player->SwitchScaling();
    EXPECT_TRUE(player->RightOriented);
    EXPECT_EQ(player->GetTransform()->localScale(), before);
}

TEST_F(PlayerCharacterTest, InventoryItemsGetTheirIndex)
{
    auto inv = player->PlayerInventory;
    ASSERT_NE(inv, nullptr);
    std::vector<int> seen;
    // The index is read inside the notification, so it has to be set before NewObjectAdded fires.
    // Three additions give 0, 1 and 2.
    inv->NewObjectAdded.Add([&](InventoryObjectRef o) { seen.push_back(o->InventoryIndex); });
    for (int i = 0; i < 3; ++i)
        inv->AddObjectToInventory(std::make_shared<InventoryObject>(), false);
    EXPECT_EQ(inv->InventoryObjects.Length(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST_F(PlayerCharacterTest, TheInventoryExistsBeforeTheStartSoAnEarlyCheckpointSeesIt)
{
    // No frame is stepped after AddComponent, so the inventory has to be there as soon as the
    // component is.
    auto* early = engine::GameObject::Create("EarlyPlayer")->AddComponent<PlayerCharacter>();
    ASSERT_TRUE(early->PlayerInventory);
    EXPECT_EQ(early->PlayerInventory->InventoryObjects.Length(), 0u);
}

TEST_F(PlayerCharacterTest, IdleVariantsAndLongIdleComeOnTheirTimings)
{
    player->ShortIdleTime = 5;
    player->MiddleIdleTime = 10;
    player->LongIdleTime = 20;
    player->IdleDelta = 0;
    // Idle is entered again so that its timing starts from the values just set. The advances then
    // add up to 4.9, 5.1, 10.1 and 20.1 seconds, each crossing at most one of the limits 5, 10 and
    // 20.
    player->SetTransition(Transition::PlayerIdle);
    E().AdvanceTime(4.9);
    EXPECT_EQ(Count("short_idle"), 0);
    E().AdvanceTime(0.2);
    EXPECT_EQ(Count("short_idle"), 1);
    E().AdvanceTime(5.0);
    EXPECT_EQ(Count("middle_idle"), 1);
    // With no hint window, long idle is left again before the state can be read, so the log line
    // is the evidence that it was entered.
    Logs().Clear();
    E().AdvanceTime(10.0);
    EXPECT_TRUE(Logs().Contains(" set transition PlayerLongIdle"));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle) << "no hint window: straight back to idle";
}

TEST_F(PlayerCharacterTest, AnimatingLastsTheAnimationPlusTheDelayFromTheLastRequest)
{
    auto* o = engine::GameObject::Create("Girl");
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    // The animation data is given inline, which fixes the length at 1.5 seconds for the sum below.
    skeleton->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(
        nlohmann::json::parse(R"({"animations": [{"name": "07 - action", "duration": 1.5}]})"), "action", "test"));
    skeleton->Initialize(true);
    auto* girl = o->AddComponent<GirlShell>();
    girl->Animator = skeleton;
    player->GirlShell = girl;
    skeleton->GetAnimationState()->SetAnimation(0, "07 - action", false);
    player->SetTransition(Transition::PlayerAnimating);
    double start = engine::Time::timeAsDouble();
    E().AdvanceTime(1.0);
    player->AnimationCall.Invoke("again", false, 0.0f);
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 600));
    // The request at 1.0 second starts the wait afresh: 1.0 + 1.5 for the animation + 0.1 of delay
    // = 2.6. Counted from the first request, the state would have ended at about 1.6.
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 2.6, 0.05);
}

TEST_F(PlayerCharacterTest, IdleOnAVertexWhereThePlayerCannotStayWalksToTheFallback)
{
    Vertice* v = map->VerticeAt(0);
    v->CanStayOn = false;
    // The fallback is an edge and a t, as SetTarget takes them: edge 0 at 1.0, which is vertex 1.
    // Entering idle starts that walk within the same call, so this idle must not take a
    // checkpoint.
    v->TargetIfCantStay = 0;
    v->TargetIIfCantStay = 1.0f;
    int before = checkpoints;
    player->SetTransition(Transition::PlayerIdle);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    E().Step();
    EXPECT_EQ(checkpoints, before) << "no checkpoint routine";
}

TEST_F(PlayerCharacterTest, IdleFacesTheVertexsStayDirection)
{
    map->VerticeAt(0)->StayType = StayType::Left;
    // Facing right on a vertex that wants left makes idle broadcast one "turn". With Neutral there
    // is no side to take, and the "idle" animation is asked for directly.
    player->RightOriented = true;
    int turns = Count("turn");
    player->SetTransition(Transition::PlayerIdle);
    EXPECT_EQ(Count("turn"), turns + 1);
    map->VerticeAt(0)->StayType = StayType::Neutral;
    int idles = Count("idle");
    player->SetTransition(Transition::PlayerIdle);
    EXPECT_EQ(Count("idle"), idles + 1);
}

TEST_F(PlayerCharacterTest, CheckpointsWaitWhileInputIsBlocked)
{
    input->Blocked = true;
    int before = checkpoints;
    player->SetTransition(Transition::PlayerIdle);
    E().Step(5);
    EXPECT_EQ(checkpoints, before);
    input->Blocked = false;
    E().Step();
    // The checkpoint held back for five frames is taken on the first free one, and once only.
    EXPECT_EQ(checkpoints, before + 1);
    EXPECT_TRUE(player->FastSaveCheck());
}

} // namespace
