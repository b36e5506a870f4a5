/*
 * Keeps triangle indices per sub-mesh and derives bounds and normals from them and the vertices.
 * Indices are checked against the vertices present when they are set, so vertices have to come
 * first. Bounds and normals are snapshots: changing vertices or triangles leaves them stale until
 * they are recalculated.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine
{

std::vector<int> Mesh::triangles() const
{
    std::vector<int> out;
    for (const auto& s : _subMeshes)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Shrinking drops the last sub-meshes with their triangles, growing adds empty ones, and at least
// one stays.
void Mesh::SetSubMeshCount(int count) { _subMeshes.resize(static_cast<size_t>(std::max(1, count))); }

// All checks come before the assignment, so a refused list leaves the sub-mesh's previous
// triangles in place.
void Mesh::SetTriangles(std::vector<int> triangles, int subMesh)
{
    if (subMesh < 0 || subMesh >= subMeshCount())
    {
        Log::Error(Str("mesh '", Name(), "': no sub-mesh ", subMesh, " (it has ", subMeshCount(), ")"));
        return;
    }
    if (triangles.size() % 3 != 0)
    {
        Log::Error(Str("mesh '", Name(), "': ", triangles.size(), " triangle indices are not whole triangles"));
        return;
    }
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= _vertices.size())
        {
            Log::Error(Str("mesh '", Name(), "': triangle index ", i, " is outside its ", _vertices.size(),
                           " vertices"));
            return;
        }
    _subMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const std::vector<int> kNone;
    return subMesh >= 0 && subMesh < subMeshCount() ? _subMeshes[static_cast<size_t>(subMesh)] : kNone;
}

void Mesh::RecalculateBounds()
{
    if (_vertices.empty())
    {
        _bounds = {};
        return;
    }
    Vector3 lo = _vertices[0];
    Vector3 hi = _vertices[0];
    for (const auto& v : _vertices)
    {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Vertices with x from 1 to 5 give centre 3 and size 4, the full extent.
    _bounds.center = (lo + hi) * 0.5f;
    _bounds.size = hi - lo;
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sum(_vertices.size());
    for (const auto& s : _subMeshes)
        for (size_t t = 0; t + 2 < s.size(); t += 3)
        {
            // Vertices may have been cut down after the triangles were set; such triangles add nothing.
            if (static_cast<size_t>(std::max({s[t], s[t + 1], s[t + 2]})) >= _vertices.size())
                continue;
            // SetTriangles refuses negative indices, so testing the largest of the three was
            // enough.
            Vector3 a = _vertices[s[t]], b = _vertices[s[t + 1]], c = _vertices[s[t + 2]];
            // Left unnormalised on purpose: its length is twice the triangle's area, so large
            // faces weigh more in the vertex sum.
            Vector3 n = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k)
                sum[s[t + k]] = sum[s[t + k]] + n;
        }
    for (auto& n : sum)
        n = n.Normalized();
    _normals = std::move(sum);
}

void Mesh::Clear()
{
    _vertices.clear();
    _uv.clear();
    _colors.clear();
    _normals.clear();
    // One empty sub-mesh remains, so SetTriangles for sub-mesh 0 works straight away.
    _subMeshes.assign(1, {});
    _bounds = {};
}

} // namespace engine
