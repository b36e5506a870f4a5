#pragma once
// What interface event handlers receive: the pointer, what it is over, what it pressed and drags.

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace engine
{

class Camera;
class Collider2D;
class EventSystem;
class InterfaceElement;
class InterfaceRaycaster;

// One hit of an event raycast: an interface element or (through a Physics2DRaycaster) a 2D collider.
struct RaycastResult
{
    Handle<GameObject> gameObject;
    InterfaceRaycaster* module = nullptr;
    Handle<InterfaceElement> element; // set for interface hits
    Handle<Collider2D> collider;      // set for collider hits
    float distance = 0.0f;            // from the event camera; 0 on overlay canvases
    int depth = 0;                    // draw order within the raycaster: higher is on top
    int sortingOrder = 0;
    int index = 0;                    // order in the raycaster's own list
    Vector3 worldPosition;
    Vector2 screenPosition;

    bool isValid() const { return gameObject.Get() != nullptr; }
};

class BaseEventData
{
public:
    explicit BaseEventData(EventSystem* system = nullptr) : _system(system) {}
    EventSystem* eventSystem() const { return _system; }
    // A handler may mark the event as consumed; the event system then stops where it allows.
    void Use() { _used = true; }
    bool used() const { return _used; }
    void Reset() { _used = false; }

private:
    EventSystem* _system;
    bool _used = false;
};

class PointerEventData : public BaseEventData
{
public:
    using BaseEventData::BaseEventData;

    int pointerId = -1;
    int button = 0;             // 0 primary
    Vector2 position;           // pixels, origin bottom-left
    Vector2 delta;              // movement since the last frame
    Vector2 pressPosition;      // where the current press began
    Vector2 scrollDelta;
    int clickCount = 0;         // presses in a row within 0.3 s
    double clickTime = 0.0;     // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Handle<GameObject> pointerEnter;    // the object the pointer is over (its topmost hit)
    Handle<GameObject> pointerPress;    // the object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress; // the object hit by the press, handler or not
    Handle<GameObject> lastPress;
    Handle<GameObject> pointerDrag;     // the object being dragged (its drag handler)
    std::vector<Handle<GameObject>> hovered; // pointerEnter and the parents that got an enter

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

} // namespace engine
