// Which pairs of a trigger and a collider hear of each other, by the bodies they carry.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Keeps enters and exits in order with the other object's name, but only counts stays, as their
// number depends on how many frames run. A solid contact writes "collision", which no expected
// list contains, so it would fail a test.
class TriggerNotes : public Behaviour, public CollisionHandler2D
{
    ENGINE_CLASS(TriggerNotes, Behaviour)

public:
    void OnTriggerEnter2D(Collider2D* other) override { notes.push_back("enter " + other->GetGameObject()->Name()); }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    void OnTriggerExit2D(Collider2D* other) override { notes.push_back("exit " + other->GetGameObject()->Name()); }
    void OnCollisionEnter2D(const Collision2D&) override { notes.push_back("collision"); }

    std::vector<std::string> notes;
    int stays = 0;
};
ENGINE_DEFINE_CLASS(TriggerNotes, "Tests.TriggerNotes") {}

// No value: a collider without a body.
using Body = std::optional<RigidbodyType2D>;

// One row of the table. heard stands for both sides at once: either both objects get enter and
// exit, or neither gets anything.
struct Pairing
{
    const char* name;
    Body trap, walker;
    // Rows are filled in by position and heard comes after this, so each row has to state it
    // despite the default.
    bool trapIsTrigger = true;
    bool heard;
};

class TriggerPairingTest : public testing_support::EngineTest
{
protected:
    // Both objects get a TriggerNotes, because a trigger pair is reported to the solid side as
    // well as to the trigger.
    GameObject* Make(const char* name, Vector2 at, Body body, bool trigger)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition({at.x, at.y, 0});
        // Without a value no Rigidbody2D is added at all, which is a different case from a static
        // body.
        if (body)
        {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetBodyType(*body);
            // Without gravity a dynamic walker stays where the test puts it, so only the moves
            // below begin and end the overlap.
            rb->SetGravityScale(0.0f);
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({1, 1});
        box->SetIsTrigger(trigger);
        o->AddComponent<TriggerNotes>();
        return o;
    }
};

TEST_F(TriggerPairingTest, ATriggerMeetsAColliderWhenEitherHasAMovingBody)
{
    using T = RigidbodyType2D;
    const Pairing pairings[] = {
        {"no bodies", {}, {}, true, false},
        {"static bodies", T::Static, T::Static, true, false},
        {"static and none", T::Static, {}, true, false},
        {"kinematic walker, bodiless trap", {}, T::Kinematic, true, true},
        {"kinematic trap, bodiless walker", T::Kinematic, {}, true, true},
        {"kinematic trap, static walker", T::Kinematic, T::Static, true, true},
        {"both kinematic", T::Kinematic, T::Kinematic, true, true},
        {"dynamic walker", {}, T::Dynamic, true, true},
        {"dynamic and kinematic", T::Kinematic, T::Dynamic, true, true},
        // Two solid shapes without a dynamic body pass through each other unheard.
        {"solid kinematic pair", T::Kinematic, T::Kinematic, false, false},
    };
    for (const Pairing& p : pairings)
    {
        SCOPED_TRACE(p.name);
        // Each row runs in a scene of its own, named after it.
        E().Scenes().CreateScene(p.name);
        GameObject* trap = Make("Trap", {0, 0}, p.trap, p.trapIsTrigger);
        // The walker is solid in each row; what changes is its body and whether the trap is a
        // trigger. Boxes 1 wide with centres 3 apart leave a gap of 2, so the pair starts out
        // apart.
        GameObject* walker = Make("Walker", {3, 0}, p.walker, false);
        auto* trapNotes = trap->GetComponent<TriggerNotes>();
        auto* walkerNotes = walker->GetComponent<TriggerNotes>();
        E().Step(2);
        // Centres 0.5 apart make the two boxes overlap by half a unit.
        walker->GetTransform()->SetPosition({0.5f, 0, 0});
        // Three frames leave room for at least one stay after the enter, which is checked below.
        E().Step(3);
        walker->GetTransform()->SetPosition({3, 0, 0});
        E().Step(2);
        const std::vector<std::string> heardByTrap{"enter Walker", "exit Walker"};
        const std::vector<std::string> heardByWalker{"enter Trap", "exit Trap"};
        if (p.heard)
        {
            EXPECT_EQ(trapNotes->notes, heardByTrap);
            EXPECT_EQ(walkerNotes->notes, heardByWalker);
            // A lower bound, so the test does not depend on the exact number of physics steps
            // within those frames.
            EXPECT_GE(trapNotes->stays, 1);
        }
        else
        {
            // The list must be quite empty, so this also rules out a "collision" line for the
            // solid kinematic pair.
            EXPECT_TRUE(trapNotes->notes.empty()) << testing::PrintToString(trapNotes->notes);
            EXPECT_TRUE(walkerNotes->notes.empty()) << testing::PrintToString(walkerNotes->notes);
        }
        Engine::Destroy(trap);
        Engine::Destroy(walker);
        // Destroyed objects are removed at the end of a frame, so one more step clears this pair
        // away before the next row.
        E().Step();
    }
}

// Nothing moves in this test: the overlap begins and ends through the trap's enabled flag alone.
// The walker's kinematic body is what makes the pair count, as the trap has none.
TEST_F(TriggerPairingTest, AKinematicOverlapEndsWhenTheTriggerIsDisabledAndBeginsAgainWhenEnabled)
{
    E().Scenes().CreateScene("Layers");
    GameObject* trap = Make("Trap", {0, 0}, {}, true);
    // Placed 0.2 from the trap, the walker is inside it from the start, so the first enter comes
    // without any movement.
    Make("Walker", {0.2f, 0}, RigidbodyType2D::Kinematic, false);
    auto* trapNotes = trap->GetComponent<TriggerNotes>();
    E().Step(2);
    EXPECT_EQ(trapNotes->notes, (std::vector<std::string>{"enter Walker"}));
    trap->GetComponent<Collider2D>()->SetEnabled(false);
    E().Step(2);
    // Switching the trap off must end the overlap with an exit, and the trap hears it although its
    // own collider is the one that is disabled.
    EXPECT_EQ(trapNotes->notes, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    trap->GetComponent<Collider2D>()->SetEnabled(true);
    E().Step(2);
    EXPECT_EQ(trapNotes->notes.size(), 3u) << "enabled again inside the walker: a new enter";
}

} // namespace
