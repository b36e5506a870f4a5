#pragma once
// A source of event-raycast hits. GraphicRaycaster (on a canvas) finds interface elements;
// Physics2DRaycaster (on a camera) finds 2D colliders, so world objects can receive interface events.
// The event system asks every enabled raycaster and sorts all hits (EventSystem.h).

#include <vector>

#include "engine/interface/PointerEventData.h"
#include "engine/object/Component.h"

namespace engine
{

class InterfaceRaycaster : public Component
{
    ENGINE_CLASS(InterfaceRaycaster, Component)

public:
    void OnEnable() override;
    void OnDisable() override;

    // Appends the hits under the pointer, topmost first.
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    // The camera its hits are seen through; null for an overlay canvas.
    virtual Camera* eventCamera() = 0;
    // Overlay canvases sort above everything seen through a camera.
    virtual bool IsOverlay() { return eventCamera() == nullptr; }
};

} // namespace engine
