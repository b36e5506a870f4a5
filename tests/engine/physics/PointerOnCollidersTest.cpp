/*
 * Moves a scripted pointer over colliders frame by frame and checks which notices reach the
 * objects, and in what order. Each test object carries a PointerProbe that writes to the list
 * behind g_notes, which the fixture points at its own list in SetUp and resets in TearDown. A test
 * scripts some input, calls Frame to step the engine, and compares the lines gathered since the
 * previous Frame. The last test adds an interface panel over a collider, to see which of the two
 * takes a click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/MouseHandler.h"
#include "engine/physics/Physics2DRaycaster.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Probes are made by AddComponent, which is given no list here, so they reach the fixture's list
// through this pointer. Note uses it unchecked: it must be set whenever a probe can be notified.
std::vector<std::string>* g_notes = nullptr;

// Writes "<object>:<notice>" for the engine's pointer notices and for interface clicks.
class PointerProbe : public Behaviour, public MouseHandler, public PointerClickHandler, public PointerDownHandler
{
    ENGINE_CLASS(PointerProbe, Behaviour)

public:
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseExit() override { Note("exit"); }
    void OnMouseDown() override { Note("down"); }
    void OnMouseUp() override { Note("up"); }
    void OnMouseUpAsButton() override { Note("upasbutton"); }
    void OnMouseDrag() override { Note("drag"); }
    void OnPointerDown(PointerEventData&) override { Note("ui-down"); }
    void OnPointerClick(PointerEventData&) override { Note("ui-click"); }

private:
    void Note(const char* what) { g_notes->push_back(Name() + ":" + what); }
};
ENGINE_DEFINE_CLASS(PointerProbe, "Tests.PointerProbe") {}

using Lines = std::vector<std::string>;

// An 800 x 600 screen showing 10 world units high through a camera at the origin: 60 pixels a unit,
// the screen centre (400, 300) at world (0, 0).
class PointerOnCollidersTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_notes = &notes;
        Screen::SetResolution(800, 600);
        cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        // This is half the visible height: 5 shows 10 units on 600 pixels, which gives the 60
        // pixels a unit.
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
        // Two units are 120 pixels, so on screen the target runs from 340 to 460 across and from
        // 240 to 360 in height.
        target = Box("Target", {0, 0}, {2, 2});
    }
    void TearDown() override
    {
        g_notes = nullptr;
        EngineTest::TearDown();
    }
    GameObject* Box(const char* name, Vector2 at, Vector2 size)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        o->AddComponent<PointerProbe>();
        return o;
    }
    ScriptedInput& In() { return InputSystem::Get().Scripted(); }
    // Steps n frames and hands over what was noted in them, leaving the list empty for the next
    // call. Drag lines are dropped unless keepDrags is set, so tests about pressing and releasing
    // need not list them for the frames in which the button is held.
    Lines Frame(int n = 1)
    {
        E().Step(n);
        Lines out;
        for (const auto& line : notes)
            if (line.find(":drag") == std::string::npos || keepDrags)
                out.push_back(line);
        notes.clear();
        return out;
    }

    static constexpr Vector2 kOnTarget{400, 300};
    // 300 pixels right of the centre is 5 world units, well past the target's edge at 1.
    static constexpr Vector2 kOffTarget{700, 300};
    std::vector<std::string> notes;
    bool keepDrags = false;
    GameObject* cameraObject = nullptr;
    GameObject* target = nullptr;
};

TEST_F(PointerOnCollidersTest, PressAndReleaseOnTheColliderMakeAButtonPress)
{
    In().MovePointer(kOffTarget);
    EXPECT_EQ(Frame(), Lines{});
    In().MovePointer(kOnTarget);
    EXPECT_EQ(Frame(), (Lines{"Target:enter"}));
    EXPECT_EQ(Physics2DSystem::Get().MouseOver(), target);
    In().PressPointer();
    EXPECT_EQ(Frame(), (Lines{"Target:down"}));
    // Set only after the press frame has been compared, so the test leaves open whether that frame
    // already brings a drag.
    keepDrags = true;
    EXPECT_EQ(Frame(), (Lines{"Target:drag"}));
    In().ReleasePointer();
    // On release over the pressed object the button notice comes before the plain up.
    EXPECT_EQ(Frame(), (Lines{"Target:upasbutton", "Target:up"}));
    In().MovePointer(kOffTarget);
    EXPECT_EQ(Frame(), (Lines{"Target:exit"}));
}

TEST_F(PointerOnCollidersTest, AReleaseBelongsToThePressWhereverItHappens)
{
    // Pressed on the target, released elsewhere: up without the button press.
    In().MovePointer(kOnTarget);
    In().PressPointer();
    // The move and the press fall in one frame, and the enter still has to come before the down.
    EXPECT_EQ(Frame(), (Lines{"Target:enter", "Target:down"}));
    In().MovePointer(kOffTarget);
    EXPECT_EQ(Frame(), (Lines{"Target:exit"}));
    In().ReleasePointer();
    // The up goes to the object that was pressed, although the pointer has already left it.
    EXPECT_EQ(Frame(), (Lines{"Target:up"}));

    // Pressed elsewhere, released on the target: only enter.
    In().PressPointer();
    // The press lands on nothing. Its frame is run so that it is over before the pointer reaches
    // the target.
    Frame();
    In().MovePointer(kOnTarget);
    EXPECT_EQ(Frame(), (Lines{"Target:enter"}));
    In().ReleasePointer();
    // The target never took the press, so the release gives it neither an up nor a button press.
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PointerOnCollidersTest, TheQueryWinnerGetsTheNoticesAndADisabledColliderNone)
{
    GameObject* front = Box("Front", {0, 0}, {1, 1});
    // A lower z is nearer the camera, so Front wins over Target, which hears nothing while it is
    // covered.
    front->GetTransform()->SetPosition({0, 0, -1});
    In().MovePointer(kOnTarget);
    EXPECT_EQ(Frame(), (Lines{"Front:enter"}));
    // Switching the collider off while the pointer rests on it is leaving it.
    front->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The pointer has not moved, so what lies under it must be looked up again in the frame. The
    // old object's exit comes before the new one's enter.
    EXPECT_EQ(Frame(), (Lines{"Front:exit", "Target:enter"}));
    target->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"Target:exit"}));
    In().Click(kOnTarget);
    EXPECT_EQ(Frame(2), Lines{});
}

TEST_F(PointerOnCollidersTest, AnInterfaceElementOverAColliderTakesThePointer)
{
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Lets the event system find colliders through this camera; the target's interface click
    // further down depends on it.
    cameraObject->AddComponent<Physics2DRaycaster>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* panel = GameObject::Create("Panel");
    panel->GetTransform()->SetParent(canvas->GetTransform(), false);
    panel->AddComponent<RectTransform>()->sizeDelta = {60, 60};
    // The panel is placed in screen pixels, at the point where the camera shows the target's
    // centre.
    panel->GetTransform()->SetPosition({400, 300, 0});
    panel->AddComponent<InterfaceElement>();
    panel->AddComponent<PointerProbe>();
    // Gives the new objects a frame before the first click and throws away what was noted in it.
    Frame();

    // The panel covers the middle of the target (120 pixels wide): clicks there are the panel's.
    In().Click(kOnTarget);
    Lines seen = Frame(2);
    // Looks for single lines instead of comparing the whole list, which may also hold other
    // notices, such as the one for the press.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Panel:ui-click"), seen.end()) << ::testing::PrintToString(seen);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "Target:ui-click"), seen.end());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverInterface());

    // Beside the panel but on the collider, the world object takes interface clicks through the camera.
    In().Click({400 + 45, 300});
    // x = 445 is past the panel's right edge at 430 and before the target's at 460.
    seen = Frame(2);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Target:ui-click"), seen.end()) << ::testing::PrintToString(seen);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "Panel:ui-click"), seen.end());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverInterface());
}

} // namespace
