/*
 * Tests how interactable objects answer clicks, hovers and drops, depending on the player's state,
 * what is carried, running effects and the screen they are on. Objects are placed on an edge of
 * the fixture's graph and their handlers are called directly, without going through the pointer.
 * The outcome is read from the player's state and target fields and from the count of false
 * gestures, which adds up over a test, so an unchanged number means that nothing was refused
 * again.
 */
#include <gtest/gtest.h>

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/interaction/EmptyObject.h"
#include "core/interaction/InteractableObjectMini.h"
#include "core/interaction/Puzzle.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "tests/core/support/GameplayFixture.h"

namespace
{

using InteractableObjectTest = GameplayFixture;

TEST_F(InteractableObjectTest, AnInactiveObjectRefusesOnceWhileIdleAndSaysNothingWhileWalking)
{
    auto* obj = AddInteractable<EmptyObject>("Box", 1, 0.5f, false);
    // The qualified name skips virtual dispatch, so the base class's click rule runs whatever
    // EmptyObject overrides.
    obj->InteractableObject::OnMouseClick();
    EXPECT_EQ(FalseGestures(), 1);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    // While walking the same click is dropped silently: the count stays at the 1 from the idle
    // click.
    player->SetTransitionForce(Transition::PlayerMove);
    obj->InteractableObject::OnMouseClick();
    EXPECT_EQ(FalseGestures(), 1);
}

TEST_F(InteractableObjectTest, AnActiveObjectAsksForAUseWalkToItsSpot)
{
    auto* obj = AddInteractable<EmptyObject>("Box", 1, 0.25f);
    obj->OnMouseClick();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    // The click itself only fills in the player's targets and starts the move. The edge and the
    // 0.25 along it come straight from the object's placement.
    EXPECT_EQ(player->TargetInteractable.Get(), obj);
    EXPECT_EQ(player->TargetEdge, 1);
    EXPECT_FLOAT_EQ(player->TargetEdgeT, 0.25f);
    EXPECT_EQ(player->TargetPlayerMoveType, PlayerMoveType::Use);
    EXPECT_TRUE(Logs().Contains(" set transition PlayerMove"));
}

TEST_F(InteractableObjectTest, ClickRulesByStateHandsAndEffects)
{
    auto* obj = AddInteractable<EmptyObject>("Box", 1, 0.5f, true);
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<EffectsPool>();
    auto* book = engine::GameObject::Create("Book")->AddComponent<Effect>();
    book->EffectLast = 100.0f;
    pool->AddEffect(book);
    // Asserted first, since the check after the click would also pass if no effect had ever been
    // active.
    ASSERT_TRUE(pool->HasActiveEffects());
    obj->OnMouseClick();
    E().Step();
    EXPECT_FALSE(pool->HasActiveEffects()) << "the first click only clears the effects";
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    player->SetTransitionForce(Transition::PlayerObjectMove);
    obj->OnMouseClick();
    EXPECT_EQ(FalseGestures(), 1) << "hopping: the false gesture instead of a walk";

    // Back to idle, so that the object in hands is the only reason left for ignoring the click.
    player->SetTransitionForce(Transition::PlayerIdle);
    player->ObjectInHands = engine::GameObject::Create("Crate")->AddComponent<InventoryOnFloorObject>();
    obj->OnMouseClick();
    obj->OnMouseOn();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle) << "carrying: ignored";
    EXPECT_FALSE(obj->MouseOn());
    // The crate is still carried; the flag alone lets the click through.
    obj->IgnoreHands = true;
    obj->OnMouseClick();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
}

TEST_F(InteractableObjectTest, HoverSetsTheFlagUntilTheNextFrameButNotForMiniProps)
{
    auto* obj = AddInteractable<EmptyObject>("Box", 1, 0.5f);
    auto* mini = AddInteractable<InteractableObjectMini>("Cup", 1, 0.5f);
    E().Step();
    obj->OnMouseOn();
    mini->OnMouseOn();
    EXPECT_TRUE(obj->MouseOn());
    EXPECT_FALSE(mini->MouseOn());
    // The flag lasts one frame, so a hover has to be reported again in each frame to stay on.
    E().Step();
    EXPECT_FALSE(obj->MouseOn());
}

TEST_F(InteractableObjectTest, DropsAreTakenOnlyOnTheCurrentScreenWhileDragging)
{
    auto* obj = AddInteractable<EmptyObject>("Box", 1, 0.5f);
    obj->DropActive = true;
    auto item = std::make_shared<InventoryObject>();
    item->Key = "key";

    VerticeMovementMap* other = engine::GameObject::Create("OtherMap")->AddComponent<VerticeMovementMap>();
    auto* otherVertex = engine::GameObject::Create("OV")->AddComponent<Vertice>();
    otherVertex->ConnectedToMap = other;
    auto* otherEdge = engine::GameObject::Create("OE")->AddComponent<Edge>();
    // Only the first vertex is given, which is enough to tie the edge to the other map.
    otherEdge->FirstVertice = otherVertex;
    auto* far = AddInteractable<EmptyObject>("Far", 0, 0.5f);
    far->ConnectedToEdge = otherEdge;
    far->DropActive = true;

    // Both objects accept drops and dragging is on for both calls, so the screen alone decides:
    // far refuses with a gesture and obj takes the item.
    input->Dragging = true;
    EXPECT_FALSE(far->OnDropObject(item));
    EXPECT_EQ(FalseGestures(), 1);
    EXPECT_TRUE(obj->OnDropObject(item));
    EXPECT_EQ(player->TargetPlayerMoveType, PlayerMoveType::Drop);
    EXPECT_EQ(player->TargetDroppingObject, item);
}

} // namespace

namespace
{

TEST_F(InteractableObjectTest, APuzzlePanelBlocksInputWhileEnabledWithoutCountingNesting)
{
    auto* a = engine::GameObject::Create("PuzzleA")->AddComponent<Puzzle>();
    auto* b = engine::GameObject::Create("PuzzleB")->AddComponent<Puzzle>();
    // Both panels are active from creation, so the lock is set without a further call. It is a
    // plain flag and not a counter, so the first panel to close releases it.
    EXPECT_TRUE(input->Blocked);
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(input->Blocked) << "either closing unblocks, though the other is open";
    input->Blocked = true;
    b->GetGameObject()->SetActive(false);
    EXPECT_FALSE(input->Blocked) << "even when another lock owner had set it";
}

} // namespace
