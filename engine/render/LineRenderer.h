#pragma once
// A polyline through points, with colours and widths from start to end.
// Scene data fields: "positions", "startColor", "endColor", "startWidth", "endWidth", "useWorldSpace", "loop".

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/List.h"
#include "engine/render/Renderer.h"

namespace engine
{

class LineRenderer : public Renderer
{
    ENGINE_CLASS(LineRenderer, Renderer)

public:
    int positionCount() const { return static_cast<int>(_positions.Count()); }
    // New points are at the origin; fewer drops the last ones.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    // An index outside the points is one error line and changes nothing.
    void SetPosition(int index, Vector3 position);
    void SetPositions(const std::vector<Vector3>& positions);
    std::vector<Vector3> GetPositions() const { return _positions.Items(); }

    Color startColor() const { return _startColor; }
    void SetStartColor(Color c) { _startColor = c; }
    Color endColor() const { return _endColor; }
    void SetEndColor(Color c) { _endColor = c; }
    float startWidth() const { return _startWidth; }
    void SetStartWidth(float w) { _startWidth = w; }
    float endWidth() const { return _endWidth; }
    void SetEndWidth(float w) { _endWidth = w; }
    bool useWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

private:
    List<Vector3> _positions = List<Vector3>::New();
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    bool _useWorldSpace = true;
    bool _loop = false;
};

} // namespace engine
