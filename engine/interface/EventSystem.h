#pragma once
// The interface event system: a component placed once in a scene (EventSystem::current() is the
// first enabled one; without one no interface event is delivered). Every frame, in the input phase
// before Update, it raycasts the pointer through every enabled raycaster (GraphicRaycaster on
// canvases, Physics2DRaycaster on cameras), takes the topmost hit and delivers, for the primary button:
//
//   enter / exit  when the topmost hit changes: exit to the old object and its parents up to the
//                 first parent shared with the new one, then enter to the new one and its parents;
//   down          on a press, bubbling up from the hit to the first down handler (that object is the
//                 press; without a down handler the first click handler up the chain is);
//   up            on the release, to the pressed object;
//   click         on the release, when the release is over the same click handler that took the press
//                 and no drag began;
//   drags         potential-drag on the press, begin-drag once the pointer moved `pixelDragThreshold`
//                 pixels from the press, drag on every later move (with its delta), end-drag and drop
//                 on the release; a drag that begins takes the press away from a different object
//                 (it gets its up, and no click follows);
//   scroll        when the wheel moves, bubbling up from the hit;
//   selection     a press deselects unless it lands on the selected object's select handler; a
//                 selectable widget selects itself from OnPointerDown through SetSelectedGameObject.
//
// Sorting of hits: overlay canvases above anything seen through a camera; between cameras the higher
// camera depth; then the higher sorting order; then, within one raycaster, the element drawn later
// (later in depth-first order) or the collider that wins the point query (Physics2D.h); then the
// nearer one. Only active and enabled components receive events, so a disabled control gets nothing.
// Touches act as the primary pointer; on a device without a mouse there is no hover between touches.

#include <vector>

#include "engine/interface/PointerEventData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine
{

class EventSystem : public Component
{
    ENGINE_CLASS(EventSystem, Component)

public:
    static EventSystem* current();

    void OnEnable() override;
    void OnDisable() override;

    int32_t pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the old selection and select to the new one. Ignored while a selection
    // change is being delivered.
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return _selecting; }

    // The pointer was over something any raycaster hits (interface elements, and colliders when a
    // Physics2DRaycaster is present), as of this frame's input phase.
    bool IsPointerOverGameObject() const { return _pointer.pointerEnter.Get() != nullptr; }
    // The pointer was over an interface element (never a world collider), as of this frame.
    bool IsPointerOverInterface() const;

    // Every hit under the pointer, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    const PointerEventData& pointer() const { return _pointer; }

    // Engine use: called once per frame in the input phase.
    void Process();

private:
    void ProcessPress(GameObject* over);
    void ProcessRelease(GameObject* over);
    void ProcessDrag();
    void HandleEnterExit(GameObject* newEnter);
    void SetPointerPress(GameObject* o);
    void ClearPointer();

    PointerEventData _pointer{this};
    bool _hasPosition = false;
    Handle<GameObject> _selected;
    bool _selecting = false;
};

} // namespace engine
