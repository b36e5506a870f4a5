// The dragonfly bridge: the flower's aim and shots, the sticks, the banks and the walk graph.

#include <gtest/gtest.h>

#include "core/movement/Edge.h"
#include "core/movement/Vertice.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "locations/location6/Bridge.h"
#include "locations/location6/BridgePart.h"
#include "locations/location6/BridgePartsAdjuster.h"
#include "locations/location6/CursorChanger.h"
#include "locations/location6/Dragonfly.h"
#include "locations/location6/ShootingFlower.h"
#include "locations/location6/Stick.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using namespace location6;

// The fixture wires a bridge, its flower, the banks and loose sticks by hand, then drives them
// with engine steps. MakeBridge has to come before MakeBank, because a bank copies the bridge
// pointer when it is made. In the tests a stick is dropped, then registered with a bank. A seated
// stick raises the bank's Current and the bridge's Parts, and the second filled bank completes the
// flower and adds the two edges to the map.
class BridgeTest : public Location6Fixture
{
protected:
    // The parent is set first and the position after it, so `at` is a place in the world and not
    // an offset. MakeStick relies on this when it passes x - 1 for a child of a stick that stands
    // at x.
    engine::Transform* Point(const std::string& name, engine::Transform* parent, engine::Vector3 at)
    {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetParent(parent, false);
        o->GetTransform()->SetPosition(at);
        return o->GetTransform();
    }
    // A stick at rest (no gravity) with its ends at x - 1 and x + 1.
    BridgePart* MakeStick(float x, float y)
    {
        auto* o = engine::GameObject::Create("Stick");
        // The object stays inactive until every component and reference is in place, so the part
        // first becomes active fully wired.
        o->SetActive(false);
        o->GetTransform()->SetPosition({x, y, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* part = o->AddComponent<BridgePart>();
        part->Collider = o->AddComponent<engine::BoxCollider2D>();
        part->Left = Point("L", o->GetTransform(), {x - 1, y, 0});
        part->Right = Point("R", o->GetTransform(), {x + 1, y, 0});
        // The "stick" clip lasts 0.5 s and does not loop. The breaking test counts on that length
        // when it waits 0.6 s for the stick to be gone, so a longer clip here needs a longer wait
        // there.
        part->Animator = location_tests::AddStandInSkeleton(o, {A("carried", 1.0f, true), A("stick", 0.5f)});
        o->SetActive(true);
        return part;
    }
    // Builds a bank whose markers are stacked 3 units apart with their ends at x = -1 and x = 1.
    // With two markers and y = 0 they lie at heights 0 and 3. The bank is active from the start,
    // so its fields must be filled before the caller's next engine step.
    BridgePartsAdjuster* MakeBank(const char* name, int markers, float y)
    {
        auto* bank = engine::GameObject::Create(name)->AddComponent<BridgePartsAdjuster>();
        std::vector<engine::Handle<Stick>> sticks;
        for (int i = 0; i < markers; ++i)
        {
            auto* o = engine::GameObject::Create(std::string(name) + "Marker");
            o->GetTransform()->SetPosition({0, y + 3.0f * i, 0});
            auto* s = o->AddComponent<Stick>();
            s->Main = o->GetTransform();
            s->Left = Point("ML", o->GetTransform(), {-1, y + 3.0f * i, 0});
            s->Right = Point("MR", o->GetTransform(), {1, y + 3.0f * i, 0});
            sticks.push_back(s);
        }
        auto list = engine::Array<engine::Handle<Stick>>::New(sticks.size());
        for (size_t i = 0; i < sticks.size(); ++i)
            list[i] = sticks[i];
        bank->PositionsToLook = list;
        bank->Bridge = bridge;
        return bank;
    }
    // `parts` is the number of sticks the bridge already holds when it wakes: 0 stands for a new
    // game and 2 for a finished bridge. It is written while the object is inactive, so it is in
    // place before the bridge first runs.
    void MakeBridge(int parts = 0)
    {
        auto* o = engine::GameObject::Create("Bridge");
        o->SetActive(false);
        bridge = o->AddComponent<Bridge>();
        bridge->Parts = parts;
        bridge->Map = map;
        bridge->FirstVertice = map->VerticeAt(0);
        bridge->MiddleVertice = map->VerticeAt(1);
        bridge->SecondVertice = map->VerticeAt(2);
        // Both edges get objects of their own and are only handed to the bridge, not to the map.
        // The tests can therefore tell by the map's edge count when the bridge has joined them.
        for (Edge** e : {&left, &right})
        {
            auto* eo = engine::GameObject::Create("NewEdge");
            *e = eo->AddComponent<Edge>();
        }
        left->EdgeI = 2;
        right->EdgeI = 3;
        bridge->EdgeToAdd = left;
        bridge->EdgeToAddRight = right;
        bridge->Visual1 = engine::GameObject::Create("Visual1");
        bridge->Visual2 = engine::GameObject::Create("Visual2");
        bridge->Visual1->SetActive(false);
        bridge->Visual2->SetActive(false);
        flower = AddInteractable<ShootingFlower>("Flower", 0, 0.3f, false);
        flower->Animator = Skeleton("FlowerSkeleton", {{"click2", 0.5f}, {"shoot_vert", 0.3f}, {"idle_charged2", 1.0f, true},
                                                        {"idle_uncharged", 1.0f, true}});
        flower->Changer = AddInteractable<CursorChanger>("Changer", 0, 0.3f, false);
        flower->Changer->Collider = flower->Changer->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // The changer's collider starts disabled, so finding it enabled after OnUse shows that the
        // flower switched it on.
        flower->Changer->Collider->SetEnabled(false);
        // The flower and its changer point at each other, so both links are set before the bridge
        // is activated.
        flower->Changer->ShootingFlower = flower;
        bridge->Flower = flower;
        o->SetActive(true);
        E().Step();
    }

    Bridge* bridge = nullptr;
    Edge* left = nullptr;
    Edge* right = nullptr;
    ShootingFlower* flower = nullptr;
};

TEST_F(BridgeTest, TheFlowerAimsFivePointSixTwoFiveDegreesAUnitWithoutLimit)
{
    // 2 × 5.625 gives 11.25, and -40 × 5.625 gives -225. The second angle lies past a half turn,
    // so it would fail if the aim were clamped or wrapped at 180 degrees.
    EXPECT_FLOAT_EQ(ShootingFlower::AimFor(2.0f), 11.25f);
    EXPECT_FLOAT_EQ(ShootingFlower::AimFor(-40.0f), -225.0f);
}

TEST_F(BridgeTest, TheShootingModeIsLeftByATapOnTheFlowerOrByMoving)
{
    MakeBridge();
    flower->OnUse();
    EXPECT_TRUE(flower->ShootingMode());
    EXPECT_TRUE(flower->Changer->Collider->IsEnabled());
    // The first way out: a click on the flower while it is in shooting mode ends the mode at once,
    // with no engine step needed.
    flower->OnMouseClick();
    EXPECT_FALSE(flower->ShootingMode());
    EXPECT_FALSE(flower->Changer->Collider->IsEnabled());
    EXPECT_EQ(Playing(flower->Animator.Get()), "idle_uncharged");
    flower->OnUse();
    // The second way out goes through the player's state. The flower is not called here, so it has
    // to notice within one step that the player is no longer idle.
    player->SetTransitionForce(Transition::PlayerMove);
    E().Step();
    EXPECT_FALSE(flower->ShootingMode()) << "the player left idle";
}

TEST_F(BridgeTest, AStickWithOneEndOffTheMarkerIsNotSeatedAndBreaksAtRestAfterItsFirstMoments)
{
    MakeBridge();
    BridgePartsAdjuster* bank = MakeBank("Bank", 1, 0.0f);
    E().Step();
    // The ends land at -0.45 and 1.55 against the marker's -1 and 1.
    BridgePart* part = MakeStick(0.55f, 0.0f); // ends 0.55 off: beyond 0.5
    E().Step();
    part->Drop(true);
    bank->RegisterPart(part);
    // The time since the drop is what counts: 0.3 s is still inside the 0.4 s of immunity, and
    // another 0.2 s brings it to 0.5 s, just past it.
    StepSeconds(0.3);
    EXPECT_FALSE(part->Blocked) << "immune for 0.4 s";
    StepSeconds(0.2);
    EXPECT_TRUE(part->Blocked);
    EXPECT_EQ(Playing(part->Animator.Get()), "stick");
    EXPECT_EQ(bank->Current(), 0);
    // A handle reads as null once its object is destroyed, whereas the raw `part` pointer must not
    // be touched after the wait.
    engine::Handle<BridgePart> watched(part);
    StepSeconds(0.6);
    EXPECT_EQ(watched.Get(), nullptr) << "broken and gone";
    E().Step(3); // the bank goes on watching nothing
}

TEST_F(BridgeTest, FillingTheSecondBankCompletesTheFlowerAndAddsExactlyTwoEdges)
{
    MakeBridge();
    BridgePartsAdjuster* first = MakeBank("LeftBank", 1, 0.0f);
    BridgePartsAdjuster* second = MakeBank("RightBank", 1, 10.0f);
    E().Step();
    // The counts are taken before any stick is seated, so the later checks measure only what the
    // bridge adds, whatever the fixture's map already contains.
    const size_t edges = map->Edges.Items().size();
    const size_t firstEdges = map->VerticeAt(0)->Edges.Items().size();

    // The stick is 0.2 off sideways and 0.1 off in height, about 0.22 in all, which is within the
    // 0.5 allowed for each end.
    BridgePart* a = MakeStick(0.2f, 0.1f);
    E().Step();
    a->Drop(true);
    first->RegisterPart(a);
    E().Step(2);
    EXPECT_EQ(first->Current(), 1);
    EXPECT_EQ(bridge->Parts, 1);
    EXPECT_FALSE(input->GlobalBlocked) << "the first bank plays no scene";
    EXPECT_FALSE(GetField<bool>(flower, "_bridgeCompleted"));

    BridgePart* b = MakeStick(-0.2f, 10.2f);
    E().Step();
    b->Drop(true);
    second->RegisterPart(b);
    E().Step(2);
    EXPECT_EQ(bridge->Parts, 2);
    EXPECT_TRUE(GetField<bool>(flower, "_bridgeCompleted"));
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    // The edges must be in the map by 6.7 s into the scene, while input is given back by 7.8 s at
    // the latest. The order of the two new entries is checked too: left first, then right.
    StepSeconds(6.7);
    ASSERT_EQ(map->Edges.Items().size(), edges + 2);
    EXPECT_EQ(map->Edges.Items()[edges].Get(), left);
    EXPECT_EQ(map->Edges.Items()[edges + 1].Get(), right);
    EXPECT_EQ(map->VerticeAt(0)->Edges.Items().size(), firstEdges + 1);
    EXPECT_EQ(map->VerticeAt(2)->Edges.Items().back().Get(), right);
    StepSeconds(1.1);
    EXPECT_FALSE(input->GlobalBlocked);
    // The stick was dropped at height 10.2, so reading 10.0 shows it was moved onto the marker and
    // not merely accepted where it lay.
    EXPECT_NEAR(b->GetTransform()->position().y, 10.0f, 1e-3f) << "seated on its marker";
}

TEST_F(BridgeTest, ALoadedFinishedBridgeIsJoinedAtOnceAndARestoredBankShowsItsMarkers)
{
    // Counted before MakeBridge, because a bridge that starts with two parts joins its edges
    // during that call.
    const size_t edges = map->Edges.Items().size();
    MakeBridge(2);
    EXPECT_EQ(map->Edges.Items().size(), edges + 2);
    EXPECT_TRUE(bridge->Visual2->ActiveSelf());
    bridge->BuildBridgeStep();
    bridge->BuildBridgeStep();
    EXPECT_EQ(map->Edges.Items().size(), edges + 2) << "extended once";

    auto* bank = MakeBank("Saved", 2, 0.0f);
    // The bank is switched off while its saved index is replaced, so the new value is met on
    // activation as a loaded one would be. The index 9 exceeds the two markers, and the bank falls
    // back to 0 and logs it.
    bank->GetGameObject()->SetActive(false);
    SetField(bank, "_current", 9); // a hostile save
    bank->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_EQ(bank->Current(), 0);
    EXPECT_TRUE(Logs().ContainsSubstring("it starts empty"));
}

TEST_F(BridgeTest, ADragonflyHitWithoutAStickDropsNothing)
{
    auto* o = engine::GameObject::Create("Dragonfly");
    o->SetActive(false);
    auto* fly = o->AddComponent<Dragonfly>();
    // The "hit" clip carries the event "bolno" at 0.2 s, so the event fires during the wait below
    // while the dragonfly holds no stick.
    fly->Animator = location_tests::AddStandInSkeleton(
        o, {A("fly", 1.0f, true), A("fly_flipped_stick", 1.0f, true), A("fly_2", 1.0f, true),
            A("hit", 0.5f, false, {{0.2f, "bolno"}})});
    fly->Collider = o->AddComponent<engine::BoxCollider2D>();
    fly->Active = true;
    o->SetActive(true);
    E().Step();
    auto* shot = engine::GameObject::Create("Shot")->AddComponent<engine::BoxCollider2D>();
    // The trigger is called directly, so the test does not depend on the physics step finding an
    // overlap.
    fly->OnTriggerEnter2D(shot);
    EXPECT_FALSE(fly->Collider->IsEnabled());
    EXPECT_EQ(Playing(fly->Animator.Get()), "hit");
    ASSERT_TRUE(StepFor([&] { return Playing(fly->Animator.Get()) == "fly_2"; }, 1.0));
    // Having no stick to drop is a normal case, so it must not be logged as an error.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace location6_tests
