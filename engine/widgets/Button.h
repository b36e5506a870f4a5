#pragma once
// A push button: a click (press and release over it, primary button) on an interactable button runs
// its bound calls. A disabled button, or one on an inactive object, gets no pointer events at all.
//
// Scene data fields (besides the control's): "onClick" (a call list, see EventList.h).

#include "engine/interface/EventList.h"
#include "engine/widgets/Selectable.h"

namespace engine
{

class Button : public Selectable, public PointerClickHandler
{
    ENGINE_CLASS(Button, Selectable)

public:
    EventList<> onClick;

    // Runs the bound calls when the button is active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
