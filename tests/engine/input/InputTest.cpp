/*
 * Checks that input is sampled once per engine step and then stays the same for the whole frame.
 * The tests queue presses, touches, keys and scrolling on the scripted device, call Step to latch
 * them, and read the result through the static Input functions. Nothing queued is visible before
 * the next Step. The later tests swap the device, or the whole engine, to see what state is
 * carried over.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class InputTest : public testing_support::EngineTest
{
protected:
    // Fetched anew on each call, because the device belongs to the input system and is replaced
    // along with it; don't keep the reference across SetDevice or UseContent.
    ScriptedInput& In() { return InputSystem::Get().Scripted(); }
};

struct Frame
{
    bool down, held, up;
};

// Records what Update saw of the primary button on each frame.
class ButtonProbe : public Behaviour
{
    ENGINE_CLASS(ButtonProbe, Behaviour)
public:
    void Update() override
    {
        // Reading inside Update shows what a component sees during the frame, not merely what is
        // left after Step returns.
        seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    }
    std::vector<Frame> seen;
};
ENGINE_DEFINE_CLASS(ButtonProbe, "Tests.ButtonProbe") {}

TEST_F(InputTest, PressIsDownOnItsFirstFrameOnlyThenHeldThenUpOnce)
{
    In().PressPointer();
    E().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Several frames pass without new input: the button stays held, but the down flag must not
    // come back.
    E().Step(3);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    In().ReleasePointer();
    E().Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    E().Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, EveryComponentOfAFrameSeesTheSameLatchedState)
{
    auto* probe = GameObject::Create("probe")->AddComponent<ButtonProbe>();
    E().Step(); // Start
    In().Click({10, 10});
    E().Step(3);
    // The step that runs Start also runs Update, so one step plus three gives four records.
    ASSERT_EQ(probe->seen.size(), 4u);
    // Frame 1: idle; frame 2: down+held; frame 3: up; frame 4: idle.
    EXPECT_FALSE(probe->seen[0].held);
    EXPECT_TRUE(probe->seen[1].down && probe->seen[1].held && !probe->seen[1].up);
    EXPECT_TRUE(!probe->seen[2].down && !probe->seen[2].held && probe->seen[2].up);
    EXPECT_FALSE(probe->seen[3].down || probe->seen[3].held || probe->seen[3].up);
}

// Both events arrive before a single frame, yet neither may be lost: the press shows on the first
// step and the release is put off to the second.
TEST_F(InputTest, PressReleasedBeforeAnyFrameStillCountsOnce)
{
    In().PressPointer();
    In().ReleasePointer();
    E().Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    E().Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysGoDownOnceAndTapsLastOneFrame)
{
    In().TapKey(KeyCode::Escape);
    In().PressKey(KeyCode::Space);
    E().Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    E().Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Space is still held here, so anyKeyDown reports new presses and not keys that are merely
    // down.
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TouchesHavePhasesAndDriveThePrimaryPointer)
{
    In().TouchBegin(0, {100, 200});
    E().Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));

    In().TouchBegin(1, {300, 200});
    In().TouchMove(0, {90, 200});
    E().Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: 90 - 100 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-10, 0));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(300, 200));

    In().TouchEnd(0);
    In().TouchEnd(1);
    E().Step();
    ASSERT_EQ(Input::touchCount(), 2); // reported once more, as ended
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    E().Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, BadTouchIndexLogsAndGivesADefault)
{
    E().Step();
    // No touch is active, so index 3 is out of range; the answer is a default Touch and one error.
    Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.position, Vector2());
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
}

TEST_F(InputTest, ScrollWheelAxisCountsForOneFrame)
{
    // Scrolling queued within one frame adds up, 0.05 + 0.05 = 0.1, and is back to zero on the
    // next.
    In().Scroll(0.05f);
    In().Scroll(0.05f);
    E().Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    E().Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    // An unknown axis reads as 0. It is asked for twice because the warning must be given only
    // once per name, not on every poll.
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

TEST_F(InputTest, CursorVisibilityIsReadableAndWritable)
{
    EXPECT_TRUE(Cursor::visible());
    Cursor::SetVisible(false);
    EXPECT_FALSE(Cursor::visible());
}

TEST_F(InputTest, ACustomDeviceCanBeInstalled)
{
    struct Fixed : InputDevice
    {
        InputSample Sample() override
        {
            InputSample s;
            s.pointerPosition = {5, 6};
            s.buttons[1] = true;
            return s;
        }
    };
    // The input system takes ownership of the device and samples it on the next step.
    InputSystem::Get().SetDevice(std::make_unique<Fixed>());
    E().Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Asking for the scripted device swaps a fresh one in.
    InputSystem::Get().Scripted().MovePointer({1, 1});
    E().Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));
}

TEST_F(InputTest, EachEngineStartsWithFreshInput)
{
    In().PressPointer();
    Cursor::SetVisible(false);
    E().Step();
    // This replaces the engine while the button is still pressed and the cursor hidden. No release
    // is ever queued, so only a real reset of the input state can make the checks below pass.
    UseContent(testing_support::SourceDir() + "/content");
    E().Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Cursor::visible());
}

} // namespace
