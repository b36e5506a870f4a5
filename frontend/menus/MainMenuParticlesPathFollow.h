#pragma once
// Menu particles that travel a curved path once over their lifetime: each keeps a lane of its own
// (a sideways offset along world x), swells from its birth size to a size of its own by mid-life
// and wobbles in height around it. Particles are told apart by their random seed.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

#include <map>

class BezierSpline;
namespace engine
{
class ParticleSystem;
class Transform;
} // namespace engine

class MainMenuParticlesPathFollow : public engine::Behaviour
{
    ENGINE_CLASS(MainMenuParticlesPathFollow, engine::Behaviour)

public:
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    float Velocity = 0.0f;
    engine::Handle<BezierSpline> Spline;
    float OffsetMin = 0.0f;
    float OffsetMax = 0.0f;
    float SizeMin = 1.0f;
    float SizeMax = 1.0f;
    float SizesDeformDelta = 0.25f;

    void Start() override;
    void Update() override;

    size_t TrackedParticles() const { return _offsets.size(); }

private:
    engine::Handle<engine::Transform> _transform;
    std::map<float, float> _offsets;
    std::map<float, engine::Vector3> _sizes;
    std::map<float, engine::Vector3> _initSizes;
    std::map<float, float> _sins;
};
