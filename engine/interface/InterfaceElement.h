#pragma once
// Base of everything on a canvas that can take the pointer: images, texts and the other widgets
// derive from it. How a widget plugs in:
//
//   class Image : public engine::InterfaceElement      // a raycast target with a rectangle
//   {
//       ENGINE_CLASS(Image, engine::InterfaceElement)
//       // override HitTest() to refine the hit (alpha test, circle...), keep raycastTarget
//   };
//   class Button : public engine::InterfaceElement, public engine::PointerClickHandler, ...
//   {
//       void OnPointerClick(engine::PointerEventData& e) override;   // EventHandlers.h
//   };
//
// The object needs a RectTransform (one is added on Awake when missing) under a Canvas that carries
// a GraphicRaycaster. An element is hit when it is active and enabled, `raycastTarget` is set, the
// pointer lies inside its rectangle, HitTest agrees, and every RaycastFilter on its object and its
// parents agrees (a canvas group or a mask implements RaycastFilter). Among elements that are hit,
// the one drawn last (later in depth-first order) is on top; events go to the topmost hit and bubble
// up its parents to the first handler (EventSystem.h). Disabled components receive no event.

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine
{

class Camera;
class Canvas;
class RectTransform;

// A component that can veto hits on its object's elements and on those below it.
class RaycastFilter
{
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

class InterfaceElement : public Component
{
    ENGINE_CLASS(InterfaceElement, Component)

public:
    void Awake() override;

    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // The full test the raycaster runs (see above).
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

protected:
    // Refines the hit once the point is inside the rectangle; `local` is in the rectangle's space.
    virtual bool HitTest(Vector2 local) const { return true; }

private:
    mutable Handle<RectTransform> _rect;
};

} // namespace engine
