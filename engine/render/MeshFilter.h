#pragma once
// Holds the mesh its object's mesh renderer draws. sharedMesh() is the mesh as given; mesh() gives
// the object a copy of its own on first use (as materials do).

#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Mesh.h"

namespace engine
{

class MeshFilter : public Component
{
    ENGINE_CLASS(MeshFilter, Component)

public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh)
    {
        _mesh = std::move(mesh);
        _ownCopy = false;
    }
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh)
    {
        _mesh = std::move(mesh);
        _ownCopy = true;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    bool _ownCopy = false;
};

} // namespace engine
