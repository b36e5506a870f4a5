/*
 * Checks how coroutine routines are started, resumed and stopped by the component that owns them.
 * Routines append to a list of steps or frame numbers, and the tests compare that list after
 * stepping the engine by frames or by seconds. Starting a routine runs it up to its first wait;
 * after that it goes on only while the engine advances. Its life is tied to the owner, so stopping
 * by name, deactivating the object or destroying it ends the routine at a wait.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Reports the class information of Behaviour, so this helper needs no registration of its own.
class Host : public Behaviour
{
public:
    const ClassInfo& GetClass() const override { return Behaviour::StaticClass(); }
};

class RoutineTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Test");
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    std::vector<std::string> steps;
};

// The name is taken by value so that the coroutine keeps its own copy across the wait. The list is
// held by reference and has to outlive the routine.
Routine Steps(std::vector<std::string>& out, std::string name, double seconds)
{
    out.push_back(name + ":begin");
    co_await WaitForSeconds(seconds);
    out.push_back(name + ":after wait");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCall)
{
    host->StartRoutine(Steps(steps, "r", 0.5));
    EXPECT_EQ(steps, (std::vector<std::string>{"r:begin"}));
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroAndRealtimeWaitDoesNot)
{
    // Captures nothing and takes the list as a parameter, because parameters are kept with the
    // coroutine while captures stay in the lambda object.
    auto realtime = [](std::vector<std::string>& out) -> Routine {
        co_await WaitForSecondsRealtime(0.5);
        out.push_back("realtime done");
    };
    host->StartRoutine(Steps(steps, "scaled", 0.5));
    host->StartRoutine(realtime(steps));
    Time::SetTimeScale(0.0f);
    // With the time scale at 0 these frames add no scaled time, so only the realtime wait of 0.5
    // seconds can finish.
    E().Step(120);
    EXPECT_EQ(steps, (std::vector<std::string>{"scaled:begin", "realtime done"}));
    Time::SetTimeScale(1.0f);
    E().AdvanceTime(0.5);
    EXPECT_EQ(steps.back(), "scaled:after wait");
}

TEST_F(RoutineTest, WaitsResumeInTheirDocumentedFrames)
{
    uint64_t startFrame = Time::frameCount();
    std::vector<uint64_t> frames;
    // The captures live in this lambda object and not in the coroutine, so r has to stay in scope
    // until the routine has ended.
    auto r = [&]() -> Routine {
        co_await NextFrame();
        frames.push_back(Time::frameCount());
        co_await WaitForEndOfFrame();
        frames.push_back(Time::frameCount());
        co_await WaitUntil([&] { return Time::frameCount() >= startFrame + 5; });
        frames.push_back(Time::frameCount());
    };
    host->StartRoutine(r());
    E().Step(8);
    // Outside a step, frameCount() already gives the number of the frame that the next Step()
    // runs. NextFrame therefore resumes in startFrame, the end of frame falls in the same one, and
    // the condition first holds five frames later.
    EXPECT_EQ(frames, (std::vector<uint64_t>{startFrame, startFrame, startFrame + 5}));
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnThatComponentOnly)
{
    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    host->StartRoutine("Fade", Steps(steps, "a", 0.1));
    host->StartRoutine("Fade", Steps(steps, "b", 0.1));
    host->StartRoutine("Keep", Steps(steps, "c", 0.1));
    other->StartRoutine("Fade", Steps(steps, "d", 0.1));
    // Stops "a" and "b" but not "c", which has another name, nor "d", which has the same name on
    // another component.
    host->StopRoutine("Fade");
    E().AdvanceTime(0.2);
    EXPECT_EQ(steps, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "d:begin", "c:after wait", "d:after wait"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingTheComponentDoesNot)
{
    host->StartRoutine(Steps(steps, "a", 0.1));
    host->SetEnabled(false);
    E().AdvanceTime(0.2);
    EXPECT_EQ(steps.back(), "a:after wait");

    host->SetEnabled(true);
    host->StartRoutine(Steps(steps, "b", 0.1));
    host->GetGameObject()->SetActive(false);
    // Reactivating does not bring the routine back: "b" stays at its first step and nothing is
    // left running.
    host->GetGameObject()->SetActive(true);
    E().AdvanceTime(0.2);
    EXPECT_EQ(steps.back(), "b:begin");
    EXPECT_EQ(E().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndDoesNothing)
{
    host->GetGameObject()->SetActive(false);
    // Calling Steps() only creates the routine; its body has not run yet. A refused start
    // therefore leaves the list empty, without even the "begin" entry.
    RoutineHandle h = host->StartRoutine(Steps(steps, "a", 0.1));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(Logs().ContainsSubstring("couldn't be started because the game object 'Host' is inactive"));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndForAChild)
{
    auto parent = [&]() -> Routine {
        // The inner routine begins at once, before the parent reaches its own wait. Awaiting the
        // handle waits for a routine already running, while awaiting Steps() directly runs it as a
        // child.
        RoutineHandle inner = host->StartRoutine(Steps(steps, "inner", 0.1));
        co_await inner;
        steps.push_back("parent after inner");
        co_await Steps(steps, "child", 0.1);
        steps.push_back("parent after child");
    };
    host->StartRoutine(parent());
    E().AdvanceTime(0.5);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner:begin", "inner:after wait", "parent after inner", "child:begin",
                                               "child:after wait", "parent after child"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineWithALogLine)
{
    auto bad = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // "Bad" is started first and throws in the next frame, so "good" finishing later shows that
    // the exception stayed within its own routine.
    host->StartRoutine("Bad", bad());
    host->StartRoutine(Steps(steps, "good", 0.1));
    E().AdvanceTime(0.2);
    EXPECT_EQ(steps.back(), "good:after wait");
    EXPECT_TRUE(Logs().ContainsSubstring("routine 'Bad'"));
    EXPECT_TRUE(Logs().ContainsSubstring("boom"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndItsObjectMayBeDestroyedFromInside)
{
    auto selfStop = [&]() -> Routine {
        steps.push_back("one");
        co_await NextFrame();
        // A routine that stops itself is in the middle of running, so it goes on to its next
        // co_await and is never resumed from there.
        host->StopAllRoutines();
        steps.push_back("runs to the next wait");
        co_await NextFrame();
        steps.push_back("never");
    };
    host->StartRoutine(selfStop());
    E().Step(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"one", "runs to the next wait"}));

    auto destroyer = [&]() -> Routine {
        co_await NextFrame();
        // The host is destroyed while its own routine is running. The routine ends at the
        // following wait, so the last step recorded is still the one from the first part.
        Engine::Destroy(host->GetGameObject());
        co_await NextFrame();
        steps.push_back("after destroy");
    };
    host->StartRoutine(destroyer());
    E().Step(3);
    EXPECT_EQ(steps.back(), "runs to the next wait");
    EXPECT_EQ(E().Routines().RunningCount(), 0u);
}

} // namespace
