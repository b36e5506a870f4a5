/*
 * Checks that the world values a Transform keeps are the same, bit for bit, as values worked out
 * from the local poses, and that its version number tells when they changed. Four transforms are
 * used: Root, Middle and Leaf form a chain, and Other stands apart. Reading a world value makes
 * the transform keep it, and a later change above it must make it forget. So the tests alternate
 * between reading everything and changing one thing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// The world values as the hierarchy gives them, worked out afresh from the local poses.
Vector3 FreshPosition(const Transform* t)
{
    // Only this one goes through the parent's TransformPoint; rotation and scale below climb the
    // chain by themselves.
    return t->parent() ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
}
Quaternion FreshRotation(const Transform* t)
{
    // The parent's rotation stands on the left. Quaternion products depend on order, and the
    // bitwise comparison also needs the same grouping of factors.
    return t->parent() ? FreshRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vector3 FreshScale(const Transform* t)
{
    // Scales are multiplied axis by axis, and rotations in between are left out of account.
    return t->parent() ? Vector3::Scale(FreshScale(t->parent()), t->localScale()) : t->localScale();
}

template <class T>
bool SameBits(const T& a, const T& b)
{
    // Stricter than comparing floats: 0.0 and -0.0 differ here, and no rounding difference is let
    // through.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class TransformCacheTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (const char* name : {"Root", "Middle", "Leaf", "Other"})
            objects.push_back(GameObject::Create(name)->GetTransform());
        root = objects[0];
        middle = objects[1];
        leaf = objects[2];
        other = objects[3];
        middle->SetParent(root);
        leaf->SetParent(middle);
        // The poses are set after the parenting and as local values, so SetParent does not
        // recompute them.
        root->SetLocalPosition({1, 2, 3});
        root->SetLocalEulerAngles({0, 0, 30});
        middle->SetLocalPosition({4, -1, 0.5f});
        middle->SetLocalScale({2, 3, 1});
        leaf->SetLocalPosition({0.25f, 0.75f, -1});
        other->SetLocalPosition({-3, 7, 2});
    }

    // Every kept world value equals a fresh one, to the bit.
    void ExpectFresh(const char* step)
    {
        for (const Transform* t : objects)
        {
            SCOPED_TRACE(std::string(step) + ": " + t->GetGameObject()->Name());
            // These reads also fill the kept values, so the next change has something to make
            // stale.
            EXPECT_TRUE(SameBits(t->position(), FreshPosition(t)));
            EXPECT_TRUE(SameBits(t->rotation(), FreshRotation(t)));
            EXPECT_TRUE(SameBits(t->lossyScale(), FreshScale(t)));
            // All three are points in the world, not directions: x and y are where the local
            // points (1, 0, 0) and (0, 1, 0) land.
            EXPECT_TRUE(SameBits(t->worldPlane().origin, t->TransformPoint({0, 0, 0})));
            EXPECT_TRUE(SameBits(t->worldPlane().x, t->TransformPoint({1, 0, 0})));
            EXPECT_TRUE(SameBits(t->worldPlane().y, t->TransformPoint({0, 1, 0})));
        }
    }

    std::vector<Transform*> objects;
    Transform *root = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(TransformCacheTest, KeptWorldValuesFollowEveryChangeOfPoseAndParent)
{
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other, so their order matters: each starts from the hierarchy and
    // the kept values that the one before left behind.
    const Step steps[] = {
        {"first read", [] {}},
        {"root moves", [this] { root->SetLocalPosition({-2, 5, 1}); }},
        {"root turns", [this] { root->SetLocalRotation(Quaternion::Euler({0, 0, -75})); }},
        {"middle scales", [this] { middle->SetLocalScale({0.5f, -1, 1}); }},
        {"middle turns by angles", [this] { middle->SetLocalEulerAngles({0, 0, 12}); }},
        {"leaf placed in the world", [this] { leaf->SetPosition({9, 9, 9}); }},
        {"leaf turned in the world", [this] { leaf->SetRotation(Quaternion::Euler({0, 0, 5})); }},
        {"middle moves to other, keeping its place", [this] { middle->SetParent(other); }},
        {"other moves", [this] { other->Translate({1, 1, 0}); }},
        {"middle moves back, keeping its local pose",
         [this] { middle->SetParent(root, false); }},
        {"leaf goes to the root", [this] { leaf->SetParent(nullptr); }},
        {"root moves twice unread", [this] {
             // Nothing is read between the two moves, so the second finds the values below already
             // forgotten; the next read must still give the place for (4, 4, 4).
             root->SetLocalPosition({3, 3, 3});
             root->SetLocalPosition({4, 4, 4});
         }},
    };
    for (const Step& step : steps)
    {
        step.change();
        ExpectFresh(step.name);
    }
}

TEST_F(TransformCacheTest, TheWorldVersionMovesForTheChangedSubtreeOnly)
{
    // A version moves when kept values are forgotten, so everything is read once before the first
    // comparison.
    ExpectFresh("read");
    auto versions = [&] {
        std::vector<uint64_t> v;
        for (const Transform* t : objects)
            v.push_back(t->WorldVersion());
        return v;
    };
    const auto before = versions();
    // Middle and the leaf below it must change; the root above and Other beside them must not.
    middle->SetLocalPosition({0, 0, 0});
    auto after = versions();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);

    // Unread since, the leaf has nothing kept to forget, but its version has already moved; read
    // again, a change of the root moves it once more.
    const uint64_t unread = leaf->WorldVersion();
    root->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(leaf->WorldVersion(), unread);
    (void)leaf->position();
    // The read just above made the leaf keep its values again, so this time the root's move has to
    // reach it.
    const uint64_t read = leaf->WorldVersion();
    root->SetLocalPosition({0, 2, 0});
    EXPECT_NE(leaf->WorldVersion(), read);
    ExpectFresh("after versions");
}

} // namespace
