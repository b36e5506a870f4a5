#pragma once
// The interface events a component can answer, one small interface each. A component derives from
// the ones it wants (with Component or an InterfaceElement as its main base):
//
//   class Slot : public engine::Behaviour, public engine::BeginDragHandler, public engine::DragHandler,
//                public engine::EndDragHandler { ... };
//
// The event system finds handlers with dynamic_cast among the active and enabled components of the
// target object (and, for the bubbling events, of its parents). See EventSystem.h for when each runs.

#include "engine/interface/PointerEventData.h"

namespace engine
{

class PointerEnterHandler
{
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler
{
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class PointerDownHandler
{
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler
{
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class PointerClickHandler
{
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class InitializePotentialDragHandler
{
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class BeginDragHandler
{
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class DragHandler
{
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class EndDragHandler
{
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class DropHandler
{
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

class ScrollHandler
{
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

class SelectHandler
{
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};

class DeselectHandler
{
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};

class UpdateSelectedHandler
{
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

} // namespace engine
