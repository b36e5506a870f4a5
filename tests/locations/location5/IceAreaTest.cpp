/*
 * Covers the hazards and item slots of the ice area: a trap that drops the player to a lower map,
 * an obstacle that pushes the player to another map, slots for ice and a totem fragment, and a
 * spring. Most cases set the player's map, edge or place first, because the objects decide by
 * these whether to react. Then they call the object's handler directly, or let frames run the
 * physics step, and read the resulting map, flags and visuals. Slots and the trap get their saved
 * fields before they are switched on.
 */
#include <gtest/gtest.h>

#include "core/movement/AnMovementWithSteps.h"
#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location5/DropObstacle.h"
#include "locations/location5/IcePlace.h"
#include "locations/location5/IceTrap.h"
#include "locations/location5/Spring.h"
#include "locations/location5/TotemInsert.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using location5_tests::Location5Fixture;
namespace L5 = InteractableObjects::Location5;

class IceAreaTest : public Location5Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        // The "podmena" event at 0.1 s is when the ice passes from the body to the slot, well
        // before the clip ends at 0.3 s; the ice slot case checks both moments.
        return {location5_tests::Key("fall", {"fall down", 0.3f}),
                location5_tests::Key("iceUP_in", {"ice up in", 0.3f, false, {{0.1f, "podmena"}}}),
                location5_tests::Key("iceDown_in", {"ice down in", 0.3f, false, {{0.1f, "podmena"}}})};
    }

    engine::Transform* Mark(const char* name, float x)
    {
        engine::Transform* t = engine::GameObject::Create(name)->GetTransform();
        t->SetPosition({x, 0.0f, 0.0f});
        return t;
    }

    // A trap hitting on edge 1 of the core's map, landing on a map below with a stretch from
    // x = 10 over the middle at 12 to 16.
    L5::IceTrap* MakeTrap(bool savedFalling = false)
    {
        below = MakeMap("Below", 10.0f);
        engine::GameObject* o = Held("IceTrap");
        auto* trap = o->AddComponent<L5::IceTrap>();
        trap->CorrectMap = map;
        trap->Edge = 1;
        trap->MapToSet = below;
        trap->VerticeToSet = below->VerticeAt(0);
        trap->VerticeToSet2 = below->VerticeAt(1);
        trap->LeftEdge = below->EdgeAt(0);
        trap->RightEdge = map->EdgeAt(1);
        trap->VerticeLeft = Mark("Left", 10.0f);
        trap->Vertice = Mark("Middle", 12.0f);
        trap->VerticeRight = Mark("Right", 16.0f);
        // Written before activation, as a save would be, so that start-up is what has to clear a
        // fall that was under way.
        SetField(trap, "_pause", savedFalling);
        o->SetActive(true);
        Frames(1);
        return trap;
    }

    VerticeMovementMap* below = nullptr;
};

TEST_F(IceAreaTest, TheTrapLandsThePlayerOnTheLeftOrRightStretchOfTheMapBelow)
{
    struct Case
    {
        float x;
        int edge;
        float t;
    };
    // The landing t is the player's share of the stretch. At x = 11 it is (11 - 10) / (12 - 10) =
    // 0.5 on edge 0; at x = 14 it is (14 - 12) / (16 - 12) = 0.5 on edge 1.
    for (const Case& c : {Case{11.0f, 0, 0.5f}, Case{14.0f, 1, 0.5f}})
    {
        SCOPED_TRACE(c.x);
        L5::IceTrap* trap = MakeTrap();
        // Starting at y = 5 lets the later check on y = 0 show that the player really came down.
        player->GetTransform()->SetPosition({c.x, 5.0f, 0.0f});
        input->CurrentMap = map;
        map->CurrentPlayerEdge = 1;
        trap->Hit();
        EXPECT_TRUE(input->GlobalBlocked);
        EXPECT_TRUE(Until([&] { return !trap->Falling(); }, 2.0));
        EXPECT_EQ(input->CurrentMap.Get(), below);
        EXPECT_EQ(below->CurrentPlayerEdge, c.edge);
        EXPECT_NEAR(below->PlayerCurrentT, c.t, 1e-4f);
        EXPECT_NEAR(player->GetTransform()->position().y, 0.0f, 1e-4f);
        EXPECT_FALSE(input->GlobalBlocked);
    }
}

TEST_F(IceAreaTest, TheTrapHitsOnlyAPlayerColliderOnItsEdgeAndAfterALoadAgain)
{
    L5::IceTrap* trap = MakeTrap(true);
    EXPECT_FALSE(trap->Falling()) << "a fall saved under way is over after a load";
    engine::GameObject* body = engine::GameObject::Create("Body");
    // The collider sits on an untagged child and the Player tag on its parent, so the trap has to
    // look one level up. The stray collider has no parent at all.
    body->GetTransform()->SetParent(player->GetTransform(), false);
    auto* collider = body->AddComponent<engine::BoxCollider2D>();
    auto* stray = engine::GameObject::Create("Stray")->AddComponent<engine::BoxCollider2D>();
    input->CurrentMap = map;
    // Each refusal changes one condition: first the right collider on the wrong edge, then the
    // wrong collider on the right edge. The last call meets both and starts the fall.
    map->CurrentPlayerEdge = 0;
    player->GetGameObject()->SetTag("Player");
    trap->OnTriggerEnter2D(collider);
    EXPECT_FALSE(trap->Falling()) << "another edge";
    map->CurrentPlayerEdge = 1;
    trap->OnTriggerEnter2D(stray);
    EXPECT_FALSE(trap->Falling()) << "no parent tagged Player";
    trap->OnTriggerEnter2D(collider);
    EXPECT_TRUE(trap->Falling());
}

// As in the scene: the trap's trigger sits on a dynamic body that neither falls nor turns, and the
// physics step reports the player's kinematic body crossing it.
TEST_F(IceAreaTest, ThePhysicsStepHitsThePlayerWhoseBodyCrossesTheTrap)
{
    L5::IceTrap* trap = MakeTrap();
    engine::GameObject* o = trap->GetGameObject();
    o->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    rb->SetConstraints(7);
    auto* trigger = o->AddComponent<engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    player->GetGameObject()->SetTag("Player");
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->GetTransform()->SetParent(player->GetTransform(), false);
    body->GetTransform()->SetPosition({-5.0f, 0.0f, 0.0f});
    body->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->AddComponent<engine::BoxCollider2D>();
    // Map and edge are already right while the body stands 10 units away, so the first check fails
    // to hit because of distance alone.
    input->CurrentMap = map;
    map->CurrentPlayerEdge = 1;
    Frames(3);
    EXPECT_FALSE(trap->Falling()) << "the body is still far from the trap";
    body->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(trap->Falling());
    EXPECT_NEAR(o->GetTransform()->position().y, 0.0f, 1e-4f) << "the trap's body does not fall";
}

TEST_F(IceAreaTest, TheObstaclePushesOnlyWhileShownAndStrictlyInsideItsStretch)
{
    VerticeMovementMap* target = MakeMap("Pushed", 20.0f);
    struct Case
    {
        float t;
        bool hidden;
        bool pushed;
    };
    // The bounds themselves do not push: with a stretch from 0.3 to 0.7, t = 0.3 and t = 0.7 stay
    // on the map and 0.5 is moved. The last row repeats 0.5 while hidden, so hiding is the one
    // difference.
    for (const Case& c : {Case{0.3f, false, false}, Case{0.7f, false, false}, Case{0.5f, false, true},
                          Case{0.5f, true, false}})
    {
        SCOPED_TRACE(testing::Message() << c.t << (c.hidden ? " hidden" : ""));
        auto* obstacle = engine::GameObject::Create("Obstacle")->AddComponent<L5::DropObstacle>();
        obstacle->TimeToInactive = 1.0f;
        obstacle->TimeToBeInactive = 1.0f;
        // The obstacle is shown for 1 s and hidden for 1 s, so a start at 1.5 lies in the hidden
        // half. The later steps add 0.1 s in total, which is still short of the full 2 s.
        obstacle->StartTime = c.hidden ? 1.5f : 0.0f;
        obstacle->EdgeToCheck = map->EdgeAt(1);
        obstacle->MinToCheck = 0.3f;
        obstacle->MaxToCheck = 0.7f;
        obstacle->MapToSet = target;
        obstacle->EdgeToSet = target->EdgeAt(0);
        obstacle->EdgeTToSet = 0.8f;
        // The map is set again for each case because a push leaves the player on the target map,
        // and the hidden case that follows would then look pushed.
        input->CurrentMap = map;
        map->CurrentPlayerEdge = 1;
        map->PlayerCurrentT = c.t;
        obstacle->Step(0.0f);
        if (c.hidden)
            obstacle->Step(0.1f);
        EXPECT_EQ(input->CurrentMap.Get() == target, c.pushed);
        if (c.pushed)
        {
            EXPECT_EQ(target->CurrentPlayerVertice, 1) << "t above 0.5: the edge's second vertex";
            EXPECT_FLOAT_EQ(target->PlayerCurrentT, 0.8f);
        }
    }
}

TEST_F(IceAreaTest, TheObstacleShowsAndHidesInTurn)
{
    auto* obstacle = engine::GameObject::Create("Obstacle")->AddComponent<L5::DropObstacle>();
    obstacle->TimeToInactive = 1.0f;
    obstacle->TimeToBeInactive = 2.0f;
    // With 1 s shown and 2 s hidden a round takes 3 s. The steps add up to 1.1, 2.6 and 3.1 s:
    // hidden, still hidden, and shown again.
    obstacle->Step(1.1f);
    EXPECT_FALSE(obstacle->Shown());
    obstacle->Step(1.5f);
    EXPECT_FALSE(obstacle->Shown());
    obstacle->Step(0.5f);
    EXPECT_TRUE(obstacle->Shown());
}

TEST_F(IceAreaTest, TheIceSlotRefusesSilentlyAndTakesIceFromBelowWithTheUpInsert)
{
    auto* steps = engine::GameObject::Create("Steps")->AddComponent<AnMovementWithSteps>();
    engine::GameObject* o = Held("IcePlace");
    auto* slot = o->AddComponent<L5::IcePlace>();
    slot->Movement = steps;
    slot->UpPlace = 3;
    slot->DownPlace = 1;
    slot->Renderer = engine::GameObject::Create("Block")->AddComponent<engine::SpriteRenderer>();
    slot->Pos = engine::GameObject::Create("Pos");
    o->SetActive(true);
    Frames(1);
    EXPECT_FALSE(slot->Renderer->IsEnabled());
    EXPECT_FALSE(slot->Pos->ActiveSelf());
    steps->IsPlayerOn = true;
    steps->CurrentlyOnPlace = 1;
    auto stone = std::make_shared<InventoryObject>();
    stone->Key = "Stone";
    auto ice = std::make_shared<InventoryObject>();
    ice->Key = "Ice1";
    EXPECT_FALSE(slot->OnDropObject(stone));
    // The right item is refused during a jump, and the same item is accepted below once the jump
    // flag is cleared, so the flag alone made the difference.
    steps->PlayerJumping = true;
    EXPECT_FALSE(slot->OnDropObject(ice));
    steps->PlayerJumping = false;
    EXPECT_EQ(FalseGestures(), 0) << "refusals give no gesture";
    // The player stands at DownPlace, so the ice goes in with the upward clip. The slot counts as
    // filled at once, the block appears at the event, and Pos turns active after the clip has
    // ended.
    EXPECT_TRUE(slot->OnDropObject(ice));
    EXPECT_EQ(Broadcasts().back(), "iceUP_in");
    EXPECT_TRUE(slot->Inserted());
    Seconds(0.15);
    EXPECT_TRUE(slot->Renderer->IsEnabled()) << "shown at the hand-over";
    Seconds(0.3);
    EXPECT_TRUE(slot->Pos->ActiveSelf());
    EXPECT_FALSE(input->GlobalBlocked);
}

TEST_F(IceAreaTest, TheTotemSlotIgnoresOtherItemsAndARestoredFragmentShows)
{
    auto* chain = engine::GameObject::Create("Chain")->AddComponent<AnMovementMainObject>();
    engine::GameObject* o = Held("Totem");
    auto* slot = o->AddComponent<L5::TotemInsert>();
    slot->ObjectToObserv = chain;
    slot->IndexUp = 2;
    slot->IndexDown = 1;
    slot->Repr = engine::GameObject::Create("Fragment")->AddComponent<engine::SpriteRenderer>();
    auto fragment = std::make_shared<InventoryObject>();
    fragment->Key = "Fragment";
    SetField(slot, "_insertedObject", fragment);
    // Hidden by hand first, so that finding it visible after activation proves that the restore
    // switched it on.
    slot->Repr->SetEnabled(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_TRUE(slot->Repr->IsEnabled()) << "the restored fragment is visible";
    chain->IsPlayerOn = true;
    chain->CurrentlyOnPlace = 2;
    slot->OnMouseClick();
    EXPECT_FALSE(slot->Filled());
    EXPECT_FALSE(slot->Repr->IsEnabled());
    auto other = std::make_shared<InventoryObject>();
    other->Key = "Ice2";
    // Idle is set before both drops, so what separates the ignored item from the accepted fragment
    // is the item itself.
    player->SetTransition(Transition::PlayerIdle);
    EXPECT_FALSE(slot->OnDropObject(other));
    EXPECT_FALSE(slot->Filled());
    EXPECT_EQ(FalseGestures(), 0) << "not even a gesture";
    // The return value does not tell whether the drop worked: callers have to ask Filled(), which
    // is true here although the call answered false.
    EXPECT_FALSE(slot->OnDropObject(fragment)) << "it always answers false";
    EXPECT_TRUE(slot->Filled());
}

TEST_F(IceAreaTest, ASpringOnAnotherMapIgnoresTaps)
{
    VerticeMovementMap* other = MakeMap("Other", 30.0f);
    auto* spring = engine::GameObject::Create("Spring")->AddComponent<L5::Spring>();
    spring->ConnectedToEdge = other->EdgeAt(0);
    Frames(1);
    spring->OnMouseClick();
    EXPECT_FALSE(spring->Active);
    EXPECT_EQ(FalseGestures(), 0);
    // Moving the same spring to an edge of the fixture's map makes the same tap work, which shows
    // that the map was the reason for the silence.
    spring->ConnectedToEdge = map->EdgeAt(0);
    spring->OnMouseClick();
    EXPECT_TRUE(spring->Active);
}

} // namespace
