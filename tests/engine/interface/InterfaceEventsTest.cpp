/*
 * Feeds scripted pointer input through engine frames and checks which objects receive which
 * interface events, and in what order. The fixture sets up an 800 x 600 screen, an EventSystem and
 * a canvas with a GraphicRaycaster; Element puts targets on that canvas, and handlers added to
 * them append lines to one shared journal. A test queues input with In(), steps with Frame() and
 * collects the lines with Take(). Take() also empties the journal, so each expectation covers only
 * what happened since the previous one.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/RectMask2D.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Points at the running fixture's journal from SetUp to TearDown. The handlers use it without a
// null check, so no event may reach them outside that span.
std::vector<std::string>* g_journal = nullptr;

// Answers every pointer event by writing "<object>:<event>" to the journal.
class EventProbe : public Behaviour,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public DropHandler,
                   public ScrollHandler,
                   public SelectHandler,
                   public DeselectHandler
{
    ENGINE_CLASS(EventProbe, Behaviour)
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override
    {
        // Noted before the selection changes, so "down" stands ahead of any select or deselect
        // line that the change sets off.
        Note("down");
        if (selectOnDown)
            EventSystem::current()->SetSelectedGameObject(GetGameObject());
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begindrag"); }
    void OnDrag(PointerEventData& e) override
    {
        Note("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("enddrag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }
    void OnSelect(BaseEventData&) override { Note("select"); }
    void OnDeselect(BaseEventData&) override { Note("deselect"); }

    // Off by default, which keeps selection lines out of the tests that are about other events.
    bool selectOnDown = false;
    // Overwritten by each drag event, so it holds the movement of the latest one, not the sum
    // since the press.
    Vector2 lastDelta;

private:
    void Note(const char* what) { g_journal->push_back(Name() + ":" + what); }
};
ENGINE_DEFINE_CLASS(EventProbe, "Tests.EventProbe") {}

// Only takes clicks (no down handler), like a plain button.
class ClickOnly : public Behaviour, public PointerClickHandler
{
    ENGINE_CLASS(ClickOnly, Behaviour)
public:
    void OnPointerClick(PointerEventData&) override { g_journal->push_back(Name() + ":click"); }
};
ENGINE_DEFINE_CLASS(ClickOnly, "Tests.ClickOnly") {}

class InterfaceEventsTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_journal = &journal;
        Screen::SetResolution(800, 600);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
    }
    void TearDown() override
    {
        // The journal is a member of the fixture and dies with it, so the global must not keep its
        // address.
        g_journal = nullptr;
        EngineTest::TearDown();
    }

    // An element centred at pixel `center` (overlay canvas: world units are pixels).
    GameObject* Element(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetParent((parent ? parent : canvasObject)->GetTransform(), false);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        o->GetTransform()->SetPosition({center.x, center.y, 0});
        o->AddComponent<InterfaceElement>();
        return o;
    }
    ScriptedInput& In() { return InputSystem::Get().Scripted(); }
    void Frame(int n = 1) { E().Step(n); }
    std::vector<std::string> Take()
    {
        auto out = journal;
        journal.clear();
        return out;
    }

    std::vector<std::string> journal;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(InterfaceEventsTest, OverlayCanvasCoversTheScreenInPixels)
{
    Frame();
    auto* rt = canvasObject->GetComponent<RectTransform>();
    EXPECT_EQ(rt->size(), Vector2(800, 600));
    // The canvas's position is its middle: 800 / 2 and 600 / 2.
    EXPECT_EQ(canvasObject->GetTransform()->position(), Vector3(400, 300, 0));
    Screen::SetResolution(1024, 768);
    Frame();
    EXPECT_EQ(rt->size(), Vector2(1024, 768));
}

// The back element spans x 200 to 600 and the front one 350 to 450, so pixel 400 lies in both and
// 250 in the back one only. While the two overlap, the back element must stay silent.
TEST_F(InterfaceEventsTest, TopmostElementTakesEnterDownUpClickAndExit)
{
    GameObject* back = Element("back", {400, 300}, {400, 400});
    GameObject* front = Element("front", {400, 300}, {100, 100}); // later sibling: drawn on top
    back->AddComponent<EventProbe>();
    front->AddComponent<EventProbe>();
    Frame();
    In().MovePointer({400, 300});
    Frame();
    EXPECT_EQ(Take(), (Lines{"front:enter"}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::current()->IsPointerOverInterface());
    In().PressPointer();
    Frame();
    In().ReleasePointer();
    Frame();
    EXPECT_EQ(Take(), (Lines{"front:down", "front:up", "front:click"}));
    In().MovePointer({250, 300}); // only the back element is here
    Frame();
    EXPECT_EQ(Take(), (Lines{"front:exit", "back:enter"}));
    In().MovePointer({10, 10});
    Frame();
    EXPECT_EQ(Take(), (Lines{"back:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(InterfaceEventsTest, BelowAMaskOnlyWhatShowsInsideItTakesThePointer)
{
    // The mask shows y 275 to 325. The inside element spans 280 to 320 and lies wholly in it; the
    // below element spans 180 to 220 and lies wholly outside, although it is a child of the list.
    GameObject* list = Element("list", {400, 300}, {200, 50});
    list->AddComponent<RectMask2D>();
    GameObject* inside = Element("inside", {400, 300}, {100, 40}, list);
    GameObject* below = Element("below", {400, 200}, {100, 40}, list);
    inside->AddComponent<EventProbe>();
    below->AddComponent<EventProbe>();
    Frame();
    In().MovePointer({400, 200});
    Frame();
    EXPECT_EQ(Take(), (Lines{})) << "hidden by the mask";
    // The pointer stays where it is: the next frame looks again at what lies under it, so lifting
    // the mask is enough to bring an enter.
    list->GetComponent<RectMask2D>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Lines{"below:enter"}));
    // Mask and pointer change before the same frame, so the exit of the element that is hidden
    // again and the enter of the visible one arrive together.
    list->GetComponent<RectMask2D>()->SetEnabled(true);
    In().MovePointer({400, 300});
    Frame();
    EXPECT_EQ(Take(), (Lines{"below:exit", "inside:enter"}));
}

TEST_F(InterfaceEventsTest, EventsBubbleToTheFirstHandlerUpTheParents)
{
    // The label covers the middle of the button and is what the pointer hits. Neither object
    // handles a press, so the click has to find its handler by walking up from the label, without
    // a down handler to lead it there.
    GameObject* button = Element("button", {400, 300}, {200, 100});
    button->AddComponent<ClickOnly>();
    Element("label", {400, 300}, {50, 20}, button); // child graphic without handlers, on top
    Frame();
    In().Click({400, 300});
    Frame(2);
    EXPECT_EQ(Take(), (Lines{"button:click"}));
}

TEST_F(InterfaceEventsTest, EnterAndExitWalkTheParentChainUpToTheSharedParent)
{
    // Element a spans x 275 to 325 and b spans 475 to 525, both inside the panel, which reaches
    // from 200 to 600.
    GameObject* panel = Element("panel", {400, 300}, {400, 400});
    GameObject* a = Element("a", {300, 300}, {50, 50}, panel);
    GameObject* b = Element("b", {500, 300}, {50, 50}, panel);
    panel->AddComponent<EventProbe>();
    a->AddComponent<EventProbe>();
    b->AddComponent<EventProbe>();
    Frame();
    In().MovePointer({300, 300});
    Frame();
    // The enter starts at the element that was hit and goes outwards, child before parent.
    EXPECT_EQ(Take(), (Lines{"a:enter", "panel:enter"}));
    In().MovePointer({500, 300});
    Frame();
    // The panel is a parent of both, so it counts as entered throughout and gets neither an exit
    // nor a second enter.
    EXPECT_EQ(Take(), (Lines{"a:exit", "b:enter"}));
}

TEST_F(InterfaceEventsTest, ADisabledControlReceivesNothing)
{
    GameObject* under = Element("under", {400, 300}, {300, 300});
    GameObject* button = Element("button", {400, 300}, {100, 100});
    under->AddComponent<EventProbe>();
    auto* probe = button->AddComponent<EventProbe>();
    probe->SetEnabled(false);
    Frame();
    In().Click({400, 300});
    Frame(2);
    // The button's element still takes the pointer (it is drawn on top), but its disabled handler
    // gets nothing, and nothing falls through to the element below.
    EXPECT_EQ(Take(), Lines{});

    // A disabled element is no target at all: the pointer reaches the element below.
    button->GetComponent<InterfaceElement>()->SetEnabled(false);
    In().Click({400, 300});
    Frame(2);
    EXPECT_EQ(Take(), (Lines{"under:enter", "under:down", "under:up", "under:click"}));
    // An inactive object likewise.
    probe->SetEnabled(true);
    // Both components are switched on again, so the inactive object alone keeps the button out of
    // the way in this last case.
    button->GetComponent<InterfaceElement>()->SetEnabled(true);
    button->SetActive(false);
    In().Click({400, 300});
    Frame(2);
    // No enter this time, because the pointer has stayed over the same element since the previous
    // click.
    EXPECT_EQ(Take(), (Lines{"under:down", "under:up", "under:click"}));
}

TEST_F(InterfaceEventsTest, ReleaseElsewhereGivesUpButNoClick)
{
    GameObject* button = Element("button", {400, 300}, {100, 100});
    button->AddComponent<EventProbe>();
    Frame();
    In().MovePointer({400, 300});
    In().PressPointer();
    Frame();
    In().MovePointer({405, 300}); // under the drag threshold, still inside
    Frame();
    // Move and release fall into one frame. The up goes to the object that took the press, not to
    // what lies under the pointer now, and there is no click because the release is outside the
    // button. The jump is far past the drag threshold, yet no drag begins, as the press is already
    // over.
    In().MovePointer({700, 500});
    In().ReleasePointer();
    Frame();
    EXPECT_EQ(Take(), (Lines{"button:enter", "button:down", "button:up", "button:exit"}));
}

TEST_F(InterfaceEventsTest, DragBeginsPastTheThresholdAndEndsWithDrop)
{
    GameObject* slot = Element("slot", {100, 100}, {80, 80});
    GameObject* target = Element("target", {600, 400}, {200, 200});
    auto* probe = slot->AddComponent<EventProbe>();
    target->AddComponent<EventProbe>();
    Frame();
    In().MovePointer({100, 100});
    In().PressPointer();
    Frame();
    In().MovePointer({105, 100}); // 5 px: below the 10 px threshold
    Frame();
    In().MovePointer({120, 100});
    Frame();
    // The delta counts from the previous frame's position, 120 - 105 = 15, and not from the press
    // at 100, which would give 20.
    EXPECT_EQ(probe->lastDelta, Vector2(15, 0));
    // The target spans x 500 to 700 and y 300 to 500. Once the pointer is over it, enter goes to
    // the target, while the drag stays with the slot where it began.
    In().MovePointer({600, 400});
    Frame();
    In().ReleasePointer();
    Frame();
    // On release the slot gets its up first, then the target its drop, and the slot's enddrag
    // closes the drag, so a drop handler runs while the drag has not yet been ended. No click
    // follows.
    EXPECT_EQ(Take(), (Lines{"slot:enter", "slot:down", "slot:begindrag", "slot:drag", "slot:exit",
                             "target:enter", "slot:drag", "slot:up", "target:drop", "slot:enddrag"}));
}

TEST_F(InterfaceEventsTest, PressSelectsAndAPressElsewhereDeselects)
{
    GameObject* a = Element("a", {200, 300}, {100, 100});
    a->AddComponent<EventProbe>()->selectOnDown = true;
    // This element has no handlers at all, so it shows that a press on something that cannot be
    // selected still clears the selection.
    Element("b", {600, 300}, {100, 100});
    Frame();
    EventSystem* es = EventSystem::current();
    In().Click({200, 300});
    Frame(2);
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    // Throws away the lines of the first click, so that the next check sees the second click
    // alone.
    Take();
    In().Click({200, 300}); // pressing the selected object keeps it
    Frame(2);
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    // Neither deselect nor select appears: choosing the object that is already selected sends
    // nothing.
    EXPECT_EQ(Take(), (Lines{"a:down", "a:up", "a:click"}));
    In().Click({600, 300});
    Frame(2);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(Take(), (Lines{"a:deselect", "a:exit"})); // the press deselects before the pointer moves on
}

TEST_F(InterfaceEventsTest, ScrollGoesToTheElementUnderThePointer)
{
    Element("list", {400, 300}, {200, 200})->AddComponent<EventProbe>();
    Frame();
    // Move and scroll are queued for the same frame, so the scroll must go by the new pointer
    // position. Only its delivery is checked, not the amount.
    In().MovePointer({400, 300});
    In().Scroll(-0.1f);
    Frame();
    EXPECT_EQ(Take(), (Lines{"list:enter", "list:scroll"}));
}

TEST_F(InterfaceEventsTest, HigherSortingOrderCanvasIsOnTop)
{
    // Both elements are centred on the same pixel, one on each canvas, so the order of the
    // canvases decides which is hit.
    GameObject* low = Element("low", {400, 300}, {100, 100});
    low->AddComponent<EventProbe>();
    GameObject* other = GameObject::Create("Canvas2");
    other->AddComponent<RectTransform>();
    other->AddComponent<Canvas>()->sortingOrder = 5;
    other->AddComponent<GraphicRaycaster>();
    // Created first, drawn first: only the sorting order lifts it.
    canvas->sortingOrder = 0;
    GameObject* high = GameObject::Create("high");
    high->GetTransform()->SetParent(other->GetTransform(), false);
    high->AddComponent<RectTransform>();
    high->GetTransform()->SetPosition({400, 300, 0});
    high->AddComponent<InterfaceElement>();
    high->AddComponent<EventProbe>();
    Frame();
    In().MovePointer({400, 300});
    Frame();
    EXPECT_EQ(Take(), (Lines{"high:enter"}));
}

TEST_F(InterfaceEventsTest, WithoutAnEventSystemNothingIsDelivered)
{
    Element("e", {400, 300}, {100, 100})->AddComponent<EventProbe>();
    // Removed at once and not at the end of a frame, so current() is null on the next line.
    // Canvas, raycaster and probe all remain, which leaves the missing EventSystem as the only
    // reason for the silence.
    Engine::DestroyImmediate(GameObject::Find("EventSystem"));
    EXPECT_EQ(EventSystem::current(), nullptr);
    In().Click({400, 300});
    Frame(2);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(InterfaceEventsTest, TouchOnlyDeviceEntersOnPressAndExitsAfterRelease)
{
    Element("e", {400, 300}, {100, 100})->AddComponent<EventProbe>();
    // With no pointer present, the move onto the element causes no hover, and the first frame
    // stays empty. The tap then brings its own enter ahead of the down, and since nothing hovers
    // after the release, an exit comes last.
    In().SetPointerPresent(false);
    In().MovePointer({400, 300});
    Frame();
    EXPECT_EQ(Take(), Lines{});
    In().Tap(0, {400, 300});
    Frame(2);
    EXPECT_EQ(Take(), (Lines{"e:enter", "e:down", "e:up", "e:click", "e:exit"}));
}

} // namespace
