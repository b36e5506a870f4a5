/*
 * Turns the frame's mouse state into interface events. Process refreshes the one shared
 * PointerEventData, raycasts, and then runs press, release, hover, drag, scroll and
 * selected-object update in that order, each step reading what the earlier ones left in
 * `_pointer`. Handlers run in the middle of these steps and may destroy or disable objects, so
 * targets are kept as handles and read again after a delivery. SetPointerPress and HandleEnterExit
 * keep the press history and the hovered chain that the other steps depend on.
 */
#include "engine/interface/EventSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/interface/EventHandlers.h"
#include "engine/interface/ExecuteEvents.h"
#include "engine/interface/InterfaceElement.h"
#include "engine/interface/InterfaceRaycaster.h"
#include "engine/interface/InterfaceSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(EventSystem, "Engine.EventSystem")
{
    builder.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

Camera* PointerEventData::enterEventCamera() const
{
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const
{
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

// Tests the element, which GraphicRaycaster fills in for its hits, and not the object, which would
// also count other kinds of hit.
bool EventSystem::IsPointerOverInterface() const { return _pointer.pointerCurrentRaycast.element.Get() != nullptr; }

EventSystem* EventSystem::current() { return InterfaceSystem::Get().CurrentEventSystem(); }

void EventSystem::OnEnable() { InterfaceSystem::Get().AddEventSystem(this); }

// The exits go out while this system is still registered. The selection is left as it is.
void EventSystem::OnDisable()
{
    ClearPointer();
    InterfaceSystem::Get().RemoveEventSystem(this);
}

void EventSystem::SetSelectedGameObject(GameObject* selected)
{
    // The `_selecting` test stops a handler that selects something from inside OnSelect or
    // OnDeselect from starting a nested change.
    if (_selecting || selected == _selected.Get())
        return;
    _selecting = true;
    BaseEventData data(this);
    if (GameObject* old = _selected.Get())
        ExecuteEvents::Execute<DeselectHandler>(old, data, &DeselectHandler::OnDeselect);
    // Changed between the two deliveries: OnDeselect still sees the old object as selected,
    // OnSelect already sees the new one.
    _selected = selected;
    if (selected)
        ExecuteEvents::Execute<SelectHandler>(selected, data, &SelectHandler::OnSelect);
    _selecting = false;
}

namespace
{
// Strict ordering for the sort: true when `a` lies above `b`. Results of different raycasters need
// a non-null module, since it is asked for overlay and camera.
bool TopmostFirst(const RaycastResult& a, const RaycastResult& b)
{
    if (a.module != b.module)
    {
        bool ao = a.module->IsOverlay(), bo = b.module->IsOverlay();
        if (ao != bo)
            return ao;
        Camera* ca = a.module->eventCamera();
        Camera* cb = b.module->eventCamera();
        // Camera depth decides only between two different cameras; a shared or missing camera
        // falls through to the sorting order.
        if (ca && cb && ca != cb && ca->depth != cb->depth)
            return ca->depth > cb->depth;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        if (a.distance != b.distance)
            return a.distance < b.distance;
        // Still level: the raycaster enabled later is drawn later.
        return false;
    }
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    if (a.distance != b.distance)
        return a.distance < b.distance;
    // Reached when two hits tie on everything else, such as two elements on one object; the one
    // found first wins.
    return a.index < b.index;
}
} // namespace

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results)
{
    results.clear();
    for (InterfaceRaycaster* r : InterfaceSystem::Get().Raycasters())
        if (r->IsActiveAndEnabled())
            r->Raycast(data, results);
    // The sort must be stable because TopmostFirst can call two hits equal, and those keep the
    // order in which the raycasters ran.
    std::stable_sort(results.begin(), results.end(), TopmostFirst);
}

// Keeps the previous press in `lastPress`. After A is pressed and released, `pointerPress` is null
// and `lastPress` is A, which is what the next press compares against to count clicks.
void EventSystem::SetPointerPress(GameObject* o)
{
    if (_pointer.pointerPress.Get() == o)
        return;
    _pointer.lastPress = _pointer.pointerPress;
    _pointer.pointerPress = o;
}

// Moves the hover to `newEnter`, or ends it when null. Going from A/B/C to A/D finds A in common:
// C and B get exit, D gets enter, and A hears nothing.
void EventSystem::HandleEnterExit(GameObject* newEnter)
{
    PointerEventData& p = _pointer;
    std::erase_if(p.hovered, [](const Handle<GameObject>& h) { return !h; });
    // With no new target, or none before or a destroyed one, there is no chain to compare, so
    // everything still hovered gets its exit. A new target then enters all the way up to its root.
    if (!newEnter || !p.pointerEnter)
    {
        std::vector<Handle<GameObject>> hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            if (GameObject* o = h.Get())
                ExecuteEvents::Execute<PointerExitHandler>(o, p, &PointerExitHandler::OnPointerExit);
        if (!newEnter)
        {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.Get() == newEnter && newEnter)
        return;
    // The nearest object that is both an ancestor (or self) of the old and of the new target.
    GameObject* common = nullptr;
    if (GameObject* old = p.pointerEnter.Get())
        for (GameObject* a = old; a && !common; a = a->ParentObject())
            for (GameObject* b = newEnter; b; b = b->ParentObject())
                if (a == b)
                {
                    common = a;
                    break;
                }
    if (GameObject* old = p.pointerEnter.Get())
    {
        // The chain is collected before any handler runs, because a handler may reparent or
        // destroy objects on it.
        std::vector<Handle<GameObject>> chain;
        for (GameObject* t = old; t && t != common; t = t->ParentObject())
            chain.emplace_back(t);
        for (auto& h : chain)
            if (GameObject* t = h.Get())
            {
                ExecuteEvents::Execute<PointerExitHandler>(t, p, &PointerExitHandler::OnPointerExit);
                std::erase(p.hovered, h);
            }
    }
    p.pointerEnter = newEnter;
    std::vector<Handle<GameObject>> chain;
    for (GameObject* t = newEnter; t && t != common; t = t->ParentObject())
        chain.emplace_back(t);
    for (auto& h : chain)
        if (GameObject* t = h.Get())
        {
            ExecuteEvents::Execute<PointerEnterHandler>(t, p, &PointerEnterHandler::OnPointerEnter);
            p.hovered.push_back(h);
        }
}

void EventSystem::ProcessPress(GameObject* over)
{
    PointerEventData& p = _pointer;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // Runs before the down event, so a widget that selects itself in OnPointerDown is not
    // deselected again by the same press.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<SelectHandler>(over);
    if (selectHandler != _selected.Get())
        SetSelectedGameObject(nullptr);

    // Lets the object receive its enter before its down when the pointer lands on it in this very
    // frame.
    if (p.pointerEnter.Get() != over)
        HandleEnterExit(over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(over, p, &PointerDownHandler::OnPointerDown);
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // Unscaled time keeps click counting independent of the time scale. Presses on one object at
    // 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, since the last gap is not below 0.3.
    double now = Time::unscaledTimeAsDouble();
    if (pressed && pressed == p.lastPress.Get())
        p.clickCount = now - p.clickTime < 0.3 ? p.clickCount + 1 : 1;
    else
        p.clickCount = 1;
    p.clickTime = now;
    // Must follow the count above, because it overwrites `lastPress`.
    SetPointerPress(pressed);
    p.rawPointerPress = over;
    // Only a candidate for now; ProcessDrag decides when the drag begins. It may be a parent of
    // the pressed object, as with a button inside a draggable list.
    p.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(over);
    if (GameObject* drag = p.pointerDrag.Get())
        ExecuteEvents::Execute<InitializePotentialDragHandler>(drag, p,
                                                               &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(GameObject* over)
{
    PointerEventData& p = _pointer;
    if (GameObject* pressed = p.pointerPress.Get())
        ExecuteEvents::Execute<PointerUpHandler>(pressed, p, &PointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // Read again because the up handler may have destroyed the object.
    GameObject* pressed = p.pointerPress.Get();
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(pressed, p, &PointerClickHandler::OnPointerClick);
    else if (p.pointerDrag && p.dragging)
        ExecuteEvents::ExecuteHierarchy<DropHandler>(over, p, &DropHandler::OnDrop);
    // Cleared only after click and drop, whose handlers can still read the press and the dragged
    // object.
    p.eligibleForClick = false;
    SetPointerPress(nullptr);
    p.rawPointerPress = nullptr;
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ExecuteEvents::Execute<EndDragHandler>(drag, p, &EndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag = nullptr;
    if (over != p.pointerEnter.Get())
    {
        // Two calls make the shared parents exit and enter again too, which a single direct move
        // would spare them.
        HandleEnterExit(nullptr);
        HandleEnterExit(over);
    }
}

void EventSystem::ProcessDrag()
{
    PointerEventData& p = _pointer;
    GameObject* drag = p.pointerDrag.Get();
    if (!drag || !p.IsPointerMoving())
        return;
    if (!p.dragging)
    {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag; (6, 7) gives 85 and does not.
        if (!p.useDragThreshold || (p.position - p.pressPosition).SqrMagnitude() >= threshold * threshold)
        {
            ExecuteEvents::Execute<BeginDragHandler>(drag, p, &BeginDragHandler::OnBeginDrag);
            // Set after the delivery, so `dragging` is still false inside OnBeginDrag. The first
            // OnDrag follows in the same frame.
            p.dragging = true;
        }
    }
    if (!p.dragging)
        return;
    if (GameObject* pressed = p.pointerPress.Get(); pressed != p.pointerDrag.Get())
    {
        if (pressed)
            ExecuteEvents::Execute<PointerUpHandler>(pressed, p, &PointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        SetPointerPress(nullptr);
        p.rawPointerPress = nullptr;
    }
    // Read again because the begin or up handlers may have destroyed the dragged object.
    if (GameObject* d = p.pointerDrag.Get())
        ExecuteEvents::Execute<DragHandler>(d, p, &DragHandler::OnDrag);
}

// Delivers exits only; the press and drag state is reset without further events.
void EventSystem::ClearPointer()
{
    HandleEnterExit(nullptr);
    _pointer.pointerPress = nullptr;
    _pointer.rawPointerPress = nullptr;
    _pointer.pointerDrag = nullptr;
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
    _pointer.pointerCurrentRaycast = {};
}

void EventSystem::Process()
{
    InputSystem& in = InputSystem::Get();
    PointerEventData& p = _pointer;
    p.Reset();
    Vector2 position = in.mousePosition().XY();
    // The first frame has no earlier position, so its delta is zero instead of a jump from the
    // initial value.
    p.delta = _hasPosition ? position - p.position : Vector2{};
    p.position = position;
    _hasPosition = true;
    p.scrollDelta = in.mouseScrollDelta();
    p.button = 0;
    p.pointerId = -1;

    bool pressed = in.GetMouseButtonDown(0);
    bool released = in.GetMouseButtonUp(0);
    // Without a mouse, a held or just released button counts as presence, so the release frame
    // still finds what lies under the touch.
    bool present = in.mousePresent() || in.GetMouseButton(0) || released;

    std::vector<RaycastResult> hits;
    if (present)
        RaycastAll(p, hits);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Handle<GameObject> overHandle = p.pointerCurrentRaycast.gameObject;

    if (pressed)
        ProcessPress(overHandle.Get());
    if (released)
        ProcessRelease(overHandle.Get());
    // Once a touch lifts there is nothing left to hover, so the hover ends even though the raycast
    // hit something.
    if (!in.mousePresent() && released)
        HandleEnterExit(nullptr);
    else
        HandleEnterExit(overHandle.Get());
    ProcessDrag();
    if (p.IsScrolling())
        if (GameObject* over = overHandle.Get())
            ExecuteEvents::ExecuteHierarchy<ScrollHandler>(over, p, &ScrollHandler::OnScroll);
    if (GameObject* selected = _selected.Get())
    {
        BaseEventData data(this);
        ExecuteEvents::Execute<UpdateSelectedHandler>(selected, data, &UpdateSelectedHandler::OnUpdateSelected);
    }
}

} // namespace engine
