#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Writes every notice it gets, and what the world looked like when it came.
class Struck : public Behaviour, public CollisionHandler2D
{
    ENGINE_CLASS(Struck, Behaviour)

public:
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        Note("enter", c.gameObject());
        contacts = c.contacts;
        relativeVelocity = c.relativeVelocity;
        ownCollider = c.otherCollider;
        if (GameObject* other = c.gameObject())
        {
            // The step is over: the striker's transform already shows where the solver put it.
            otherX = other->GetTransform()->position().x;
            if (Rigidbody2D* rb = c.rigidbody.Get())
                otherBodyX = rb->position().x;
        }
        if (disableOtherOnEnter && c.collider)
            c.collider->SetEnabled(false);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c.gameObject()); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.gameObject()); }
    void OnTriggerEnter2D(Collider2D* other) override { Note("trigger-enter", other->GetGameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Note("trigger-exit", other->GetGameObject()); }

    std::vector<std::string> notes;
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;
    Handle<Collider2D> ownCollider;
    float otherX = 0.0f, otherBodyX = -1.0f;
    bool disableOtherOnEnter = false;

private:
    void Note(const char* what, GameObject* other) { notes.push_back(std::string(what) + " " + (other ? other->Name() : "?")); }
};
ENGINE_DEFINE_CLASS(Struck, "Tests.Struck") {}

// A ball without gravity 4 units left of a wall; both listen.
const char* kScene = R"({"objects": [
    {"name": "Ball", "position": [0, 0, 0.5], "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "gravityScale": 0, "mass": 2}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.5}},
        {"type": "Tests.Struck"}]},
    {"name": "Wall", "position": [4, 0, 0], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 4]}},
        {"type": "Tests.Struck"}]}
]})";

class BodyTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const std::string content = testing_support::TempDir("content");
        testing_support::WriteFile(content + "/scenes/Bodies.json", kScene);
        UseContent(content);
        ASSERT_NE(E().Scenes().LoadSceneNow("Bodies"), nullptr);
        ASSERT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());
        ball = GameObject::Find("Ball");
        wall = GameObject::Find("Wall");
        body = ball->GetComponent<Rigidbody2D>();
        ballNotes = ball->GetComponent<Struck>();
        wallNotes = wall->GetComponent<Struck>();
    }
    // Steps frames until the wall hears of the ball; false after `frames`.
    bool UntilStruck(int frames = 200)
    {
        return E().StepUntil([&] { return !wallNotes->notes.empty(); }, frames);
    }

    GameObject* ball = nullptr;
    GameObject* wall = nullptr;
    Rigidbody2D* body = nullptr;
    Struck* ballNotes = nullptr;
    Struck* wallNotes = nullptr;
};

TEST_F(BodyTest, AnImpulseMovesTheBodyAndTheCollisionStartReachesBothObjectsAfterTheStep)
{
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    body->AddForce({10, 0}, ForceMode2D::Impulse); // 10 N s on 2 kg: 5 m/s
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
    E().AdvanceTime(0.1);
    const float x = ball->GetTransform()->position().x;
    EXPECT_GT(x, 0.3f);
    EXPECT_FLOAT_EQ(ball->GetTransform()->position().z, 0.5f); // depth is the scene's, not the solver's
    EXPECT_TRUE(wallNotes->notes.empty());

    ASSERT_TRUE(UntilStruck());
    EXPECT_EQ(wallNotes->notes, (std::vector<std::string>{"enter Ball"}));
    EXPECT_EQ(ballNotes->notes, (std::vector<std::string>{"enter Wall"}));
    EXPECT_NEAR(wallNotes->otherX, wallNotes->otherBodyX, 1e-4f);
    EXPECT_EQ(wallNotes->ownCollider.Get(), wall->GetComponent<Collider2D>());
    // Seen from the wall the ball came at +x; the normal points from the ball towards the wall.
    EXPECT_GT(wallNotes->relativeVelocity.x, 4.0f);
    EXPECT_LT(ballNotes->relativeVelocity.x, -4.0f);
    ASSERT_FALSE(wallNotes->contacts.empty());
    EXPECT_NEAR(wallNotes->contacts[0].normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(ballNotes->contacts[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallNotes->contacts[0].point.x, 3.5f, 0.05f);
    // The wall holds: the ball never passes into it.
    E().AdvanceTime(0.5);
    EXPECT_LT(ball->GetTransform()->position().x, 3.05f);
}

TEST_F(BodyTest, TouchingStaysUntilAColliderGoesAndThenExitsOnce)
{
    body->SetVelocity({5, 0});
    ASSERT_TRUE(UntilStruck());
    E().AdvanceTime(0.1);
    ASSERT_GE(wallNotes->notes.size(), 2u);
    EXPECT_EQ(wallNotes->notes[1], "stay Ball");
    wall->GetComponent<Collider2D>()->SetEnabled(false);
    wallNotes->notes.clear();
    E().AdvanceTime(0.1);
    EXPECT_EQ(wallNotes->notes, (std::vector<std::string>{"exit Ball"}));
    body->SetVelocity({5, 0});
    E().AdvanceTime(0.2);
    EXPECT_GT(ball->GetTransform()->position().x, 3.5f); // the way is open again
}

TEST_F(BodyTest, AHandlerMayDisableAColliderWhileNoticesAreDelivered)
{
    wallNotes->disableOtherOnEnter = true;
    body->SetVelocity({5, 0});
    ASSERT_TRUE(UntilStruck());
    EXPECT_FALSE(ball->GetComponent<Collider2D>()->IsEnabled());
    EXPECT_EQ(ballNotes->notes, (std::vector<std::string>{"enter Wall"}));
    body->SetVelocity({5, 0});
    E().AdvanceTime(0.3);
    EXPECT_GT(ball->GetTransform()->position().x, 4.0f); // nothing left to stop it
    EXPECT_EQ(wallNotes->notes, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(BodyTest, TriggersReportEnterAndExitAndDoNotStopTheBody)
{
    wall->GetComponent<Collider2D>()->SetIsTrigger(true);
    body->SetVelocity({10, 0});
    ASSERT_TRUE(UntilStruck());
    EXPECT_EQ(wallNotes->notes, (std::vector<std::string>{"trigger-enter Ball"}));
    EXPECT_EQ(ballNotes->notes, (std::vector<std::string>{"trigger-enter Wall"}));
    E().AdvanceTime(0.5);
    EXPECT_EQ(wallNotes->notes, (std::vector<std::string>{"trigger-enter Ball", "trigger-exit Ball"}));
    EXPECT_GT(ball->GetTransform()->position().x, 5.0f);
}

TEST_F(BodyTest, GravityKinematicBodiesAndMovedTransforms)
{
    // Gravity pulls a dynamic body with a scale.
    body->SetGravityScale(1.0f);
    E().AdvanceTime(0.5);
    EXPECT_LT(ball->GetTransform()->position().y, -1.0f);

    // A transform moved by code carries its body along.
    ball->GetTransform()->SetPosition({-20, 10, 0.5f});
    body->SetVelocity({0, 0});
    body->SetGravityScale(0.0f);
    E().AdvanceTime(0.05);
    EXPECT_NEAR(body->position().x, -20.0f, 1e-3f);
    EXPECT_NEAR(body->position().y, 10.0f, 1e-3f);

    // A kinematic body moves only by its velocity, whatever gravity says.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(1.0f);
    body->SetVelocity({2, 0});
    E().AdvanceTime(1.0);
    EXPECT_NEAR(ball->GetTransform()->position().x, -18.0f, 0.05f);
    EXPECT_NEAR(ball->GetTransform()->position().y, 10.0f, 1e-3f);

    // MovePosition arrives within one fixed step and leaves the velocity as it was; a long move jumps.
    for (float x : {-17.0f, -5.0f})
    {
        body->MovePosition({x, 10});
        // At least one fixed step; the ones after it drift on at 2 units a second.
        E().AdvanceTime(2 * Time::fixedDeltaTime());
        EXPECT_NEAR(ball->GetTransform()->position().x, x, 0.1f);
        EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
    }
}

TEST_F(BodyTest, ADisabledBodyLeavesItsCollidersStaticAndKeepsItsVelocity)
{
    body->SetVelocity({3, 0});
    body->SetEnabled(false);
    E().AdvanceTime(0.2);
    EXPECT_FLOAT_EQ(ball->GetTransform()->position().x, 0.0f);
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    body->SetEnabled(true);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    E().AdvanceTime(0.2);
    EXPECT_GT(ball->GetTransform()->position().x, 0.4f);
}

} // namespace
