#pragma once
// Triangles to draw: vertices, triangle indices, texture coordinates, colours and normals, with
// sub-meshes (one per material of its renderer). Made at run time.

#include <memory>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

struct Bounds
{
    Vector3 center;
    Vector3 size;
    Vector3 min() const { return center - size * 0.5f; }
    Vector3 max() const { return center + size * 0.5f; }
    bool operator==(const Bounds&) const = default;
};

class Mesh : public Asset
{
public:
    static constexpr const char* kAssetKind = "mesh";
    static constexpr const char* kAssetTypeName = "Engine.Mesh";

    explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}

    const std::vector<Vector3>& vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> v) { _vertices = std::move(v); }
    const std::vector<Vector2>& uv() const { return _uv; }
    void SetUV(std::vector<Vector2> uv) { _uv = std::move(uv); }
    const std::vector<Color>& colors() const { return _colors; }
    void SetColors(std::vector<Color> c) { _colors = std::move(c); }
    const std::vector<Vector3>& normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> n) { _normals = std::move(n); }
    // Indices of all sub-meshes, in order.
    std::vector<int> triangles() const;
    // Replaces everything with one sub-mesh. Indices outside the vertices are refused (one error line).
    void SetTriangles(std::vector<int> triangles) { SetTriangles(std::move(triangles), 0); }
    void SetTriangles(std::vector<int> triangles, int subMesh);
    const std::vector<int>& GetTriangles(int subMesh) const;
    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);

    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    // Face normals averaged per vertex.
    void RecalculateNormals();
    void Clear();

    static std::shared_ptr<Mesh> LoadAsset(AssetCatalog&, std::string_view) { return nullptr; }

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<Vector3> _normals;
    std::vector<std::vector<int>> _subMeshes{1};
    Bounds _bounds;
};

} // namespace engine
