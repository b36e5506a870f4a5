// The real pointer and keyboard device, driven through SDL's own event queue as a person would.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlInputDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/backend/HeadlessWindowFixture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Each test queues made-up SDL events, lets one window frame drain them, then reads the result
// through the static Input calls. The 400 by 300 size is part of the expected numbers: rows are
// flipped as 300 minus y, and finger positions are scaled by 400 and 300.
class SdlInputDeviceTest : public testing_support::HeadlessWindowFixture
{
protected:
    SdlInputDeviceTest() : HeadlessWindowFixture(400, 300) {}

    // SDL_PushEvent returns 1 only when the event was really queued; 0 means an event filter
    // dropped it. A failed ASSERT here leaves just this helper, so the test is marked failed but
    // runs on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // `which` names the mouse the event came from. SDL_TOUCH_MOUSEID there marks a mouse event
    // that SDL derived from a touch.
    static void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Push(e);
    }
    static void PushMotion(int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        Push(e);
    }
    // Only the scancode is filled in and the keycode stays zero, so these tests pass only if the
    // device reads physical key positions.
    static void PushKey(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void Frame() { ASSERT_TRUE(_window->Frame()); }

};

TEST_F(SdlInputDeviceTest, AClickBecomesAPressAtTheFlippedPosition)
{
    PushMotion(100, 50);
    PushButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 250, 0})) << "SDL counts rows from the top";

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "still held";

    // No motion event comes first, so the new position has to be taken from the button event
    // itself: 300 - 60 = 240.
    PushButton(SDL_MOUSEBUTTONUP, 120, 60);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{120, 240, 0}));
}

// Press and release arrive in the same batch. The press must show in the first frame and the
// release be kept back for the second, or game code that polls once a frame would miss the click.
// The right button is index 1 for Input.
TEST_F(SdlInputDeviceTest, AClickWithinOneFrameIsNotLost)
{
    PushButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(SdlInputDeviceTest, TouchesBecomeFingersAndThePrimaryPointer)
{
    // SDL's id 77 becomes finger 0, the lowest free one. Its place is 0.25 * 400 = 100 across and
    // (1 - 0.5) * 300 = 150 up.
    PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    // SDL also makes up mouse events from touches; the input system already does that itself.
    PushButton(SDL_MOUSEBUTTONDOWN, 300, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 150}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 150, 0}));

    // The second finger lands on the top edge: 0.5 * 400 = 200 across and (1 - 0) * 300 = 300 up.
    PushFinger(SDL_FINGERDOWN, 12, 0.5f, 0.0f);
    PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{200, 300}));

    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    Frame();
    // A lifted finger is still listed for one frame with phase Ended. It now sits at index 1,
    // behind the finger still down, so an index is not a stable handle between frames; fingerId
    // is.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // A new finger takes the lowest free id again.
    PushFinger(SDL_FINGERDOWN, 99, 0.1f, 0.1f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 12 still holds id 1, so the newcomer gets the freed 0, yet it is listed second: the
    // list is not sorted by id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

// As with a fast mouse click, the end of the touch waits a frame, and the primary pointer follows
// with its press in the first frame and its release in the second.
TEST_F(SdlInputDeviceTest, ATapWithinOneFrameShowsForOneFrame)
{
    PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputDeviceTest, KeysTheGameReads)
{
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Auto-repeat is not a new press.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // Space got a repeat but no key-up, so releasing Escape must leave it held.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

// No key-up or button-up is queued here. The focus event alone must produce the releases, since a
// window without focus may never be told that the key was let go and it would stay stuck down.
TEST_F(SdlInputDeviceTest, LosingFocusLetsGoOfEverything)
{
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    PushButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputDeviceTest, WheelMovesCountForOneFrame)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The two wheel fields differ on purpose: reading 1.5 back shows that the precise value is
    // used and not the whole step.
    e.wheel.preciseY = 1.5f;
    e.wheel.y = 1;
    Push(e);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f);
    // With no new wheel event the delta falls back to zero; it does not carry over from the frame
    // before.
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

// The mapping is a static function, so this needs neither a window nor the engine fixture.
TEST(SdlKeyMap, ScancodesMapToEngineKeys)
{
    struct Case
    {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // Several scancodes may share one engine key: the Back key also gives Escape, and keypad Enter
    // gives Return. SDL numbers its digit row 1 to 9 and then 0, so 0 is checked apart from both
    // ends of that run. A key without a counterpart gives None.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},           {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_1, KeyCode::Alpha1},      {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_F1, KeyCode::F1},         {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return}, {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputDevice::KeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

} // namespace
