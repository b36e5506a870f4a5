/*
 * Builds a repeatable random crowd of 120 colliders under 8 turned and scaled groups, and compares
 * Physics2D queries with a plain loop over the same colliders. The fixture holds the generator,
 * the groups and the collider list: Stir changes the crowd, OneByOne works out the expected answer
 * and Of reduces ray hits to colliders, so that both sides compare as ordered lists. A second test
 * sends NaN, infinite and huge values through the same comparison. The last one switches the crowd
 * off and checks that moving or resizing a static collider reaches the body that falls onto it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// A crowd of overlapping colliders of every shape, nested, turned and scaled, many at the same
// depth, that keeps changing between queries: each query must give what testing every collider
// one by one gives, in the same order.
class BroadPhaseQueryTest : public testing_support::EngineTest
{
protected:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    // The distribution includes both ends, hence n - 1. n must be at least 1, so a list picked
    // from must not be empty.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    void SetUp() override
    {
        EngineTest::SetUp();
        // The groups come before the colliders because AddCollider picks a parent from this list.
        for (int i = 0; i < 8; ++i)
        {
            Transform* g = GameObject::Create("Group")->GetTransform();
            g->SetLocalPosition({Uniform(-8, 8), Uniform(-8, 8), 0});
            g->SetLocalEulerAngles({0, 0, Uniform(-40, 40)});
            // Uneven x and y scales above turned children make combined transforms that are more
            // than a turn and an even scale.
            g->SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), 1});
            groups.push_back(g);
        }
        for (int i = 0; i < 120; ++i)
            colliders.push_back(AddCollider(i));
    }

    Collider2D* AddCollider(int i)
    {
        GameObject* o = GameObject::Create("C" + std::to_string(i));
        // Every fifth collider goes on layer 9, so 24 of the 120 must drop out when a query asks
        // for layer 8 alone.
        o->SetLayer(i % 5 == 0 ? 9 : 8);
        o->GetTransform()->SetParent(groups[static_cast<size_t>(Pick(static_cast<int>(groups.size())))], false);
        // Pick(3) gives depths 0, 1 and 2, so many colliders share a z and the order has to be
        // settled by more than depth.
        o->GetTransform()->SetLocalPosition({Uniform(-4, 4), Uniform(-4, 4), static_cast<float>(Pick(3))});
        o->GetTransform()->SetLocalEulerAngles({0, 0, Uniform(0, 90)});
        Collider2D* c = nullptr;
        // The index fixes the shape, 30 of each kind. The test with non-finite values relies on
        // this when it casts collider 9 to a circle (9 % 4 is 1).
        switch (i % 4)
        {
        case 0:
        {
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({Uniform(0.2f, 3), Uniform(0.2f, 3)});
            c = box;
            break;
        }
        case 1:
            c = o->AddComponent<CircleCollider2D>();
            static_cast<CircleCollider2D*>(c)->SetRadius(Uniform(0.1f, 1.5f));
            break;
        case 2:
        {
            auto* poly = o->AddComponent<PolygonCollider2D>();
            // With a base of at least 1 and a height of at least 1, the triangle keeps an area of
            // 0.5 or more and never collapses.
            poly->SetPoints({{0, 0}, {Uniform(1, 2), 0}, {Uniform(0, 1), Uniform(1, 2)}});
            c = poly;
            break;
        }
        default:
        {
            auto* edge = o->AddComponent<EdgeCollider2D>();
            edge->SetPoints({{-1, 0}, {0, Uniform(0, 1)}, {1, 0}});
            edge->SetEdgeRadius(Uniform(0, 0.3f));
            c = edge;
            break;
        }
        }
        c->SetOffset({Uniform(-0.5f, 0.5f), Uniform(-0.5f, 0.5f)});
        // OneByOne takes no notice of this flag, so the comparison holds only while queries are
        // set to hit triggers.
        c->SetIsTrigger(i % 7 == 0);
        return c;
    }

    // Moves, turns, resizes, reparents, switches off or on a few of them.
    void Stir()
    {
        // The six picks are independent: one collider may be changed twice in a call, and a second
        // switch undoes the first.
        for (int k = 0; k < 6; ++k)
        {
            Collider2D* c = colliders[static_cast<size_t>(Pick(static_cast<int>(colliders.size())))];
            Transform* t = c->GetTransform();
            switch (Pick(6))
            {
            case 0:
                // Keeps the old z, so the crowd stays on its few shared depths and ties go on
                // occurring.
                t->SetLocalPosition({Uniform(-4, 4), Uniform(-4, 4), t->localPosition().z});
                break;
            case 1:
                t->SetParent(groups[static_cast<size_t>(Pick(static_cast<int>(groups.size())))]);
                break;
            case 2:
                c->SetOffset({Uniform(-1, 1), Uniform(-1, 1)});
                break;
            case 3:
                // Boxes get a new size while the other shapes flip their enabled flag, so a box
                // leaves play only through its object in case 4.
                if (auto* box = dynamic_cast<BoxCollider2D*>(c))
                    box->SetSize({Uniform(0.2f, 4), Uniform(0.2f, 4)});
                else
                    c->SetEnabled(!c->IsEnabled());
                break;
            case 4:
                c->GetGameObject()->SetActive(!c->GetGameObject()->ActiveSelf());
                break;
            default:
                // Turns a group and not the picked collider: everything below it moves although no
                // call touches those colliders or their own transforms.
                groups[static_cast<size_t>(Pick(static_cast<int>(groups.size())))]->SetLocalEulerAngles(
                    {0, 0, Uniform(-90, 90)});
                break;
            }
        }
    }

    // Every collider that `hit` accepts, nearest first, then in front first.
    template <class Hit>
    std::vector<Collider2D*> OneByOne(int32_t mask, Hit&& hit)
    {
        // Pairs each accepted collider with its distance, so that the sort below can use both.
        std::vector<std::pair<float, Collider2D*>> found;
        for (Collider2D* c : colliders)
        {
            const int layer = c->GetGameObject()->Layer();
            // Stays 0 unless hit writes to it. Point and circle tests leave it alone, so their
            // results are ordered by InFront only.
            float distance = 0.0f;
            // Liveness and layer are checked before the shape. Layer 9 against a mask of 1 << 8
            // gives 0, and hit is not called.
            if (c->IsLive() && (mask & (1 << layer)) && hit(c, distance))
                found.emplace_back(distance, c);
        }
        // std::sort does not keep equal elements in place, so the expected order is unique only as
        // long as InFront settles each tie between two colliders.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : Physics2D::InFront(a.second, b.second);
        });
        std::vector<Collider2D*> out;
        for (const auto& f : found)
            out.push_back(f.second);
        return out;
    }

    // Keeps the order of the hits, so comparing the result also checks how the rays were sorted.
    static std::vector<Collider2D*> Of(const std::vector<RaycastHit2D>& hits)
    {
        std::vector<Collider2D*> out;
        for (const RaycastHit2D& h : hits)
            out.push_back(h.collider.Get());
        return out;
    }

    // A fixed seed makes a failing round repeatable. The generator's numbers are set by the
    // standard but the distributions' results are not, so another standard library may build
    // another crowd. One more draw anywhere shifts those after it.
    std::mt19937 random{20261227};
    std::vector<Transform*> groups;
    // Indexed by the number given to AddCollider. Nothing in the fixture destroys these objects,
    // it only switches them off, so the raw pointers stay usable through a test.
    std::vector<Collider2D*> colliders;
};

TEST_F(BroadPhaseQueryTest, PointCircleAndRayQueriesFindWhatTestingEveryColliderFinds)
{
    const int32_t masks[] = {1 << 8, (1 << 8) | (1 << 9)};
    size_t hits = 0;
    for (int round = 0; round < 60; ++round)
    {
        // Just rounds 0, 10, 20 and so on step the engine after stirring. In the other nine of
        // ten, the queries must see changes that no step has followed.
        Stir();
        if (round % 10 == 0)
            E().Step();
        const int32_t mask = masks[round % 2];
        for (int q = 0; q < 8; ++q)
        {
            SCOPED_TRACE("round " + std::to_string(round) + ", query " + std::to_string(q));
            const Vector2 p{Uniform(-10, 10), Uniform(-10, 10)};
            const auto points = Physics2D::OverlapPointAll(p, mask);
            EXPECT_EQ(points, OneByOne(mask, [&](Collider2D* c, float&) { return c->OverlapPoint(p); }));
            // The single query must agree with the head of the full list, and give null where that
            // list is empty.
            EXPECT_EQ(Physics2D::OverlapPoint(p, mask), points.empty() ? nullptr : points.front());
            EXPECT_EQ(Of(Physics2D::RaycastAll(p, {0, 0}, Physics2D::Infinity, mask)), points);
            // 60 rounds of 8 points make 480 point queries. The total guards against a crowd so
            // thin that the test mostly compares empty lists.
            hits += points.size();

            const float radius = Uniform(0, 2);
            // Compares squares, so no root is needed, and <= counts a shape that lies exactly at
            // the radius as touched.
            EXPECT_EQ(Physics2D::OverlapCircleAll(p, radius, mask), OneByOne(mask, [&](Collider2D* c, float&) {
                          return (c->ClosestPoint(p) - p).SqrMagnitude() <= radius * radius;
                      }));

            const Vector2 direction = Vector2{Uniform(-1, 1), Uniform(-1, 1)}.Normalized();
            for (const float length : {Uniform(0, 10), Physics2D::Infinity})
            {
                const auto rays = Physics2D::RaycastAll(p, direction, length, mask);
                // Raycast fills in distance here, so the expected list runs by distance and
                // InFront decides between equal ones.
                EXPECT_EQ(Of(rays), OneByOne(mask, [&](Collider2D* c, float& distance) {
                              Vector2 normal;
                              return c->WorldGeometry().Raycast(p, direction, length, distance, normal);
                          }));
            }
        }
    }
    // The crowd is dense enough for the ties and the ordering to matter.
    EXPECT_GT(hits, 100u);
}

// Colliders 1 and 9 are both circles by their index, and neither index divides by 5, so both are
// on layer 8 and inside the mask used here.
TEST_F(BroadPhaseQueryTest, QueriesSeeShapesThatAreNotFiniteOrEndless)
{
    // At the root, so that only its x is not a number and its depth still sorts.
    colliders[1]->GetTransform()->SetParent(nullptr);
    colliders[1]->GetTransform()->SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 1});
    // A circle whose radius squared overflows holds every point, and seen from far enough every
    // shape is near.
    static_cast<CircleCollider2D*>(colliders[9])->SetRadius(1e20f);
    const int32_t mask = 1 << 8;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector2 p : {Vector2{1e25f, 0}, Vector2{nan, 0}, Vector2{0, Physics2D::Infinity}, Vector2{1, 1}})
    {
        SCOPED_TRACE(::testing::PrintToString(p.x) + ", " + ::testing::PrintToString(p.y));
        EXPECT_EQ(Physics2D::OverlapPointAll(p, mask),
                  OneByOne(mask, [&](Collider2D* c, float&) { return c->OverlapPoint(p); }));
        // 1e30 squared is infinity as a float, so any distance that is a number passes <=. A NaN
        // in the radius or the point makes the comparison false, and the expected list is then
        // empty.
        for (const float radius : {1e30f, Physics2D::Infinity, nan, 3.0f})
            EXPECT_EQ(Physics2D::OverlapCircleAll(p, radius, mask), OneByOne(mask, [&](Collider2D* c, float&) {
                          return (c->ClosestPoint(p) - p).SqrMagnitude() <= radius * radius;
                      })) << radius;
    }
    // Two empty lists would also agree, so this makes sure that the huge circle really was found
    // at the far point.
    EXPECT_FALSE(Physics2D::OverlapPointAll({1e25f, 0}, mask).empty());
    Logs().Clear();
}

// A static collider moved by its parent, or given another size, holds a falling body where it now is.
TEST_F(BroadPhaseQueryTest, AStaticColliderThatMovesOrChangesReachesTheSolver)
{
    // With the crowd inactive, nothing but the floor can catch the ball.
    for (Collider2D* c : colliders)
        c->GetGameObject()->SetActive(false);
    Transform* holder = GameObject::Create("Holder")->GetTransform();
    GameObject* floor = GameObject::Create("Floor");
    floor->GetTransform()->SetParent(holder);
    auto* box = floor->AddComponent<BoxCollider2D>();
    box->SetSize({4, 1});
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetLocalPosition({20, 5, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody2D>();
    // Runs the solver first with the floor at the origin, 20 units to the side, so the move below
    // changes a collider that has already been simulated.
    E().AdvanceTime(0.2);
    // The floor goes under the ball, then grows under it.
    holder->SetLocalPosition({20, 0, 0});
    E().AdvanceTime(2.0);
    // The floor is 1 high around y = 0, so its top is at 0.5, and the ball's radius of 0.5 puts
    // its centre at 1.0.
    EXPECT_NEAR(ball->GetTransform()->position().y, 1.0f, 0.05f);
    box->SetSize({4, 3});
    E().AdvanceTime(1.0);
    // At 3 high the top rises to 1.5, which lifts the resting ball's centre to 2.0.
    EXPECT_NEAR(ball->GetTransform()->position().y, 2.0f, 0.05f);
}

} // namespace
