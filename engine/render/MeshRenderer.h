#pragma once
// Draws its object's MeshFilter mesh, sub-mesh i with material i.

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine
{

class MeshRenderer : public Renderer
{
    ENGINE_CLASS(MeshRenderer, Renderer)

public:
    // The mesh drawn (its object's MeshFilter's), or null.
    std::shared_ptr<Mesh> DrawnMesh() const
    {
        auto* filter = GetComponent<MeshFilter>();
        return filter ? filter->sharedMesh() : nullptr;
    }
};

} // namespace engine
