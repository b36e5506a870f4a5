#pragma once
// Finds the interface elements of its canvas under the pointer. Put it on the canvas object; the
// elements of nested canvases that have no raycaster of their own are included.

#include "engine/interface/InterfaceRaycaster.h"

namespace engine
{

class Canvas;

class GraphicRaycaster : public InterfaceRaycaster
{
    ENGINE_CLASS(GraphicRaycaster, InterfaceRaycaster)

public:
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() override;
    Canvas* canvas() const;
};

} // namespace engine
