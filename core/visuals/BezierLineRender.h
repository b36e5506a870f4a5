#pragma once
// Draws the spline on the same object as textured strips 0.2 wide. Built once before the first
// frame: the spline is sampled into points at most 0.35 apart, split into separate strips at its
// Free joints, and capped at both ends (one cap for a loop) and at every split. Afterwards only the
// strips' texture offsets move: the third material scrolls, the others swing.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Material;
}
class BezierSpline;

class BezierLineRender : public engine::Behaviour
{
    ENGINE_CLASS(BezierLineRender, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    // The spline as world points (x, y), each at most 0.35 from the one before.
    static std::vector<engine::Vector2> SamplePoints(const BezierSpline& spline);
    // A strip object "PolygonLine" for these points, drawn with _materials.
    engine::GameObject* CreateMeshLine(const std::vector<engine::Vector2>& points);

    engine::Array<std::shared_ptr<engine::Material>> Materials;
    // Template path of the cap object.
    std::string LineEndPrefab;

    const std::vector<engine::Handle<engine::GameObject>>& Strips() const { return _strips; }
    const std::vector<engine::Handle<engine::GameObject>>& Caps() const { return _caps; }
    const std::vector<std::shared_ptr<engine::Material>>& OwnMaterials() const { return _materials; }

private:
    void PlaceCap(engine::Vector3 position);

    engine::Handle<BezierSpline> _bezier;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<engine::Handle<engine::GameObject>> _strips;
    std::vector<engine::Handle<engine::GameObject>> _caps;
};
