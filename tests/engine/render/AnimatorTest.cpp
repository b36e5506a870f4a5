/*
 * Drives an Animator through a four-state controller and checks when states end, what follows them
 * and which events fire. SetUp() puts a listener and the animator on one object and collects every
 * StateEnded report in a list, which the tests compare after moving time forward. Time moves
 * either through the engine or by a direct Update() call, and end reports come from that movement
 * and not from Play().
 */
#include <gtest/gtest.h>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class PanelListener : public Behaviour
{
    ENGINE_CLASS(PanelListener, Behaviour)

public:
    int closedCalls = 0;
    void OnClosed() { ++closedCalls; }
};
ENGINE_DEFINE_CLASS(PanelListener, "Tests.PanelListener") { builder.Method("OnClosed", &PanelListener::OnClosed); }

class AnimatorTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Panels");
        auto controller = std::make_shared<AnimatorController>("InventoryPanel");
        controller->AddState({"Idle", 1.0f, true, 1.0f, "", {}});
        controller->AddState({"Open", 0.5f, false, 1.0f, "Idle", {}});
        // The event names a method, which is found on the listener through its registration, so
        // the string has to match the one given to the builder.
        controller->AddState({"Close", 0.5f, false, 1.0f, "", {{0.5f, "OnClosed"}}});
        controller->AddState({"Bounce", 0.25f, true, 1.0f, "", {}});
        GameObject* panel = GameObject::Create("Panel");
        listener = panel->AddComponent<PanelListener>();
        animator = panel->AddComponent<Animator>();
        animator->SetController(controller);
        // The handler captures the fixture, so the fixture has to outlive any further animator
        // updates.
        animator->StateEnded.Add([this](const std::string& s) { ended.push_back(s); });
    }
    Animator* animator = nullptr;
    PanelListener* listener = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, ReportsTheEndOfCloseOnceAndHoldsItsLastMoment)
{
    animator->Play("Close");
    E().AdvanceTime(0.3);
    EXPECT_TRUE(ended.empty());
    // 1.3 seconds in total is far beyond the 0.5 second state, yet one report is expected and the
    // normalized time stays at 1.
    E().AdvanceTime(1.0);
    EXPECT_EQ(ended, std::vector<std::string>{"Close"});
    EXPECT_EQ(listener->closedCalls, 1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Close"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, AStateWithAFollowerGoesOnToIt)
{
    animator->Play("Open");
    // The 0.1 seconds left after Open fall into Idle, whose cycle of 1 second is too long to add a
    // second report.
    E().AdvanceTime(0.6);
    EXPECT_EQ(ended, std::vector<std::string>{"Open"});
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, ALoopEndsEveryCycle)
{
    animator->Play("Bounce");
    // One update of 1 second over a 0.25 second loop has to report all 4 ends, and the normalized
    // time counts cycles up to 4 instead of wrapping.
    animator->Update(1.0f);
    EXPECT_EQ(ended.size(), 4u);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 4.0f);
}

TEST_F(AnimatorTest, PlayingAtTheEndReportsAtTheNextAdvance)
{
    // The last argument starts the state at its end.
    animator->Play("Close", 0, 1.0f);
    EXPECT_TRUE(ended.empty());
    E().Step();
    EXPECT_EQ(ended, std::vector<std::string>{"Close"});
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsAndEnablingRestartsTheDefaultState)
{
    animator->Play("Close");
    animator->SetEnabled(false);
    E().AdvanceTime(1.0);
    EXPECT_TRUE(ended.empty());
    // Playback comes back in Idle, the first state added, and not in the interrupted Close.
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, UnknownStateIsOneErrorAndChangesNothing)
{
    animator->Play("Open");
    animator->Play("Opne");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Open"));
    EXPECT_TRUE(Logs().ContainsSubstring("no state 'Opne'"));
}

} // namespace
