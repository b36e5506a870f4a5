/*
 * Each frame this copies the live particles out of the system, recomputes place and size from each
 * one's age, and hands the copies back. The random choices for a particle are made once, when its
 * seed is first seen, and kept in four maps that share that seed as key. Since place and size
 * follow from age and those stored choices, nothing accumulates from frame to frame. Entries whose
 * seed is no longer present are dropped before the particles are written back.
 */
#include "frontend/menus/MainMenuParticlesPathFollow.h"

#include "core/movement/BezierSpline.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <set>
#include <vector>

ENGINE_DEFINE_CLASS(MainMenuParticlesPathFollow, "MainMenuParticlesPathFollow")
{
    builder.Field("ParticleSystem", &MainMenuParticlesPathFollow::ParticleSystem);
    builder.Field("Velocity", &MainMenuParticlesPathFollow::Velocity);
    builder.Field("Spline", &MainMenuParticlesPathFollow::Spline);
    builder.Private("_transform", &MainMenuParticlesPathFollow::_transform);
    builder.Field("OffsetMin", &MainMenuParticlesPathFollow::OffsetMin);
    builder.Field("OffsetMax", &MainMenuParticlesPathFollow::OffsetMax);
    builder.Field("SizeMin", &MainMenuParticlesPathFollow::SizeMin);
    builder.Field("SizeMax", &MainMenuParticlesPathFollow::SizeMax);
    builder.Field("SizesDeformDelta", &MainMenuParticlesPathFollow::SizesDeformDelta);
}

namespace
{
// The range of a particle's wobble frequency (radians per lifetime).
constexpr float kWobbleMin = 1.5f;
constexpr float kWobbleMax = 10.0f;

// Erasing through the iterator that erase returns keeps the walk valid while entries disappear.
template <class Map> void Prune(Map& map, const std::set<float>& alive)
{
    for (auto it = map.begin(); it != map.end();)
        it = alive.count(it->first) ? std::next(it) : map.erase(it);
}
} // namespace

void MainMenuParticlesPathFollow::Start()
{
    _transform = GetTransform();
    _offsets.clear();
    _sizes.clear();
    _initSizes.clear();
    _sins.clear();
}

void MainMenuParticlesPathFollow::Update()
{
    engine::ParticleSystem* system = ParticleSystem.Get();
    BezierSpline* spline = Spline.Get();
    engine::Transform* self = _transform.Get();
    if (!system || !spline || !self)
        return;
    std::vector<engine::Particle> particles;
    system->GetParticles(particles);
    std::set<float> alive;
    for (engine::Particle& particle : particles)
    {
        float key = static_cast<float>(particle.randomSeed);
        alive.insert(key);
        // A seed found in _offsets has its entries in the other three maps too, so this one test
        // stands for all four.
        if (!_offsets.count(key))
        {
            _offsets[key] = engine::Random::Range(OffsetMin, OffsetMax);
            float r = engine::Random::Range(SizeMin, SizeMax);
            _sizes[key] = {r * particle.startSize3D.x, r * particle.startSize3D.y, 1.0f};
            // The birth size has to be kept aside because startSize3D is overwritten below on each
            // update.
            _initSizes[key] = particle.startSize3D;
            _sins[key] = engine::Random::Range(kWobbleMin, kWobbleMax);
        }
        // A particle without a lifetime counts as at its end.
        float p = particle.startLifetime > 0.0f
                      ? (particle.startLifetime - particle.remainingLifetime) / particle.startLifetime
                      : 1.0f;
        engine::Vector3 target = _sizes[key];
        // The factor 2p reaches 1 at half the lifetime: with 4 seconds of life and 3 remaining, p
        // is 0.25 and the width is halfway to its target.
        engine::Vector3 size = engine::Vector3::Lerp(_initSizes[key], target, 2.0f * p);
        // The sine is mapped from -1..1 to 0..1. At p = 0 it gives 0.5, so the height begins at
        // target.y itself, not at the birth height.
        float height = engine::Mathf::Lerp(target.y - SizesDeformDelta, target.y + SizesDeformDelta,
                                           (std::sin(p * _sins[key]) + 1.0f) * 0.5f);
        particle.startSize3D = {size.x, height, size.z};
        // The lane offset is added in world space, before the point is turned into this object's
        // local space.
        particle.position =
            self->InverseTransformPoint(spline->GetPoint(p) + engine::Vector3{_offsets[key], 0.0f, 0.0f});
    }
    Prune(_offsets, alive);
    std::set<float> gone;
    for (const auto& [key, size] : _sizes)
        if (!alive.count(key))
            gone.insert(key);
    for (float key : gone)
    {
        _sizes.erase(key);
        _initSizes.erase(key);
        _sins.erase(key);
    }
    system->SetParticles(particles);
}
