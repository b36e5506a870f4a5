/*
 * Gives the filter its own mesh on the first mesh() call, an empty one if none was set.
 */
#include "engine/render/MeshFilter.h"

#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(MeshFilter, "Engine.MeshFilter") {}

std::shared_ptr<Mesh> MeshFilter::mesh()
{
    if (!_ownCopy)
    {
        _mesh = _mesh ? std::make_shared<Mesh>(*_mesh) : std::make_shared<Mesh>();
        if (!_mesh->Name().empty())
            _mesh->SetName(_mesh->Name() + " (Instance)");
        // From here sharedMesh() returns the copy too.
        _ownCopy = true;
    }
    return _mesh;
}

} // namespace engine
