#pragma once
// Lets the interface event system reach 2D colliders: put it on a camera, and the objects whose
// colliders the pointer is over receive pointer enter, exit, down, up, click and drag events like
// interface elements do. Its hits sort below overlay canvases, and among themselves by the point-query
// winner rule (Physics2D.h). Scene data: "eventMask" (layer mask, default every layer).

#include "engine/interface/InterfaceRaycaster.h"

namespace engine
{

class Physics2DRaycaster : public InterfaceRaycaster
{
    ENGINE_CLASS(Physics2DRaycaster, InterfaceRaycaster)

public:
    int32_t eventMask = -1;

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() override;
};

} // namespace engine
