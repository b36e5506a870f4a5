/*
 * Simulates particles on the CPU in small time steps. Enabling the component registers it with the
 * RenderSystem, which calls Step() with FrameDelta() each late frame; Step() ages and moves live
 * particles, removes dead ones and then emits new ones through Emit() and EmitOne(). Random
 * choices draw from one generator, seeded on the first Play() or Emit(), so the order of draws is
 * part of the result. The playing and paused flags decide how much of a step runs.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/RenderSystem.h"

namespace engine
{

ENGINE_DEFINE_CLASS(ParticleSystem, "Engine.ParticleSystem")
{
    // These strings are the keys of the scene data, so changing one breaks existing data, whereas
    // the members can be renamed freely.
    builder.Field("duration", &ParticleSystem::_duration);
    builder.Field("loop", &ParticleSystem::_loop);
    builder.Field("prewarm", &ParticleSystem::_prewarm);
    builder.Field("startLifetime", &ParticleSystem::_startLifetime);
    builder.Field("startSpeed", &ParticleSystem::_startSpeed);
    builder.Field("startSize", &ParticleSystem::_startSize);
    builder.Field("startColor", &ParticleSystem::_startColor);
    builder.Field("gravityModifier", &ParticleSystem::_gravityModifier);
    builder.Field("maxParticles", &ParticleSystem::_maxParticles);
    builder.Field("simulationSpace", &ParticleSystem::_simulationSpace);
    builder.Field("playOnAwake", &ParticleSystem::_playOnAwake);
    builder.Field("rateOverTime", &ParticleSystem::_rateOverTime);
    builder.Field("shapeRadius", &ParticleSystem::_shapeRadius);
    builder.Field("shapeAngle", &ParticleSystem::_shapeAngle);
    builder.Field("randomSeed", &ParticleSystem::_randomSeed);
    builder.Field("useAutoRandomSeed", &ParticleSystem::_useAutoRandomSeed);
    builder.Field("useUnscaledTime", &ParticleSystem::_useUnscaledTime);
    builder.Method("Play", &ParticleSystem::Play);
    builder.Method("Stop", &ParticleSystem::Stop);
    builder.Method("Pause", &ParticleSystem::Pause);
    builder.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::SetRandomSeed(uint32_t seed)
{
    _randomSeed = seed;
    _useAutoRandomSeed = false;
    // The generator is reseeded at the next Play() or Emit(); live particles keep what they were
    // given.
    _seeded = false;
}

void ParticleSystem::Reseed()
{
    // An automatic seed comes from the engine's seedable source, so runs still repeat.
    uint32_t seed = _useAutoRandomSeed ? static_cast<uint32_t>(Random::Generator()()) : _randomSeed;
    _rng.seed(seed);
    _seeded = true;
}

void ParticleSystem::Play()
{
    if (!_seeded)
        Reseed();
    // Resuming keeps the cycle time and the emission carry, so it must return before the reset
    // below.
    if (_paused)
    {
        _paused = false;
        return;
    }
    if (_playing)
        return;
    _playing = true;
    _time = 0.0f;
    _emitCarry = 0.0f;
    if (_prewarm && _loop)
    {
        // A pre-warmed loop starts as if it had run one whole cycle already.
        const float step = 1.0f / 30.0f;
        // With the default duration of 5 and rate of 10 this takes about 150 steps and emits about
        // 50 particles.
        for (float t = 0.0f; t < _duration; t += step)
            Step(step);
        _time = 0.0f;
    }
}

void ParticleSystem::Stop()
{
    _playing = false;
    _paused = false;
}

void ParticleSystem::Pause()
{
    if (_playing)
        _paused = true;
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count)
{
    // Emit() also works on a system that was not played, so it has to seed for itself.
    if (!_seeded)
        Reseed();
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float seconds, bool restart)
{
    if (restart)
    {
        Clear();
        _playing = false;
        // Makes Play() reseed: a fixed seed repeats its random sequence, an automatic one draws a
        // new seed.
        _seeded = false;
        Play();
    }
    const float step = 1.0f / 60.0f;
    // The last step is cut to fit: 0.04 seconds runs as two steps of 1/60 and one of about 0.0067.
    for (float t = 0.0f; t < seconds; t += step)
        Step(std::min(step, seconds - t));
    _paused = true; // a simulated system holds still until played
}

void ParticleSystem::EmitOne()
{
    // At the limit the particle is dropped before any random number is drawn.
    if (static_cast<int>(_particles.size()) >= _maxParticles)
        return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Particle p;
    // The square root spreads points evenly over the disc's area: with radius 1, a draw of 0.25
    // gives 0.5, the circle that holds a quarter of the area.
    float r = _shapeRadius * std::sqrt(unit(_rng));
    float a = unit(_rng) * 6.2831853f;
    Vector3 local{r * std::cos(a), r * std::sin(a), 0.0f};
    // Maps the draw to -1..1, then to radians: 0.75 with an angle of 25 gives 12.5 degrees from
    // the up axis.
    float spread = (unit(_rng) * 2.0f - 1.0f) * _shapeAngle * 0.017453292f;
    Vector3 direction{-std::sin(spread), std::cos(spread), 0.0f};
    Transform* t = GetTransform();
    if (_simulationSpace == ParticleSystemSimulationSpace::World && t)
    {
        // Placed through the transform as it is now, so later movement of the object does not
        // carry the particle along.
        p.position = t->TransformPoint(local);
        p.velocity = t->TransformDirection(direction) * _startSpeed;
    }
    else
    {
        p.position = local;
        p.velocity = direction * _startSpeed;
    }
    p.startLifetime = p.remainingLifetime = _startLifetime;
    p.SetStartSize(_startSize);
    p.startColor = _startColor;
    // Fourth draw for this particle, after radius, angle and spread; adding or reordering draws
    // changes the outcome for existing seeds.
    p.randomSeed = static_cast<uint32_t>(_rng());
    _particles.push_back(p);
}

void ParticleSystem::Step(float dt)
{
    if (_paused || dt <= 0.0f)
        return;
    // Velocity changes before position, and the dead go before emission, so their places under the
    // limit are free in this same step. New particles first move in the next one.
    for (auto& p : _particles)
    {
        p.remainingLifetime -= dt;
        p.velocity.y -= _gravityModifier * 9.81f * dt;
        p.position = p.position + p.velocity * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                     _particles.end());
    // Tested after the movement, so live particles play out once Stop() was called.
    if (!_playing)
        return;
    // A one-shot system that has emitted its whole duration stops once its last particle died.
    if (!_loop && _time >= _duration)
    {
        if (_particles.empty())
            _playing = false;
        return;
    }
    float emitTime = dt;
    // A one-shot emits just up to its end: at time 4.99 of 5, a step of 0.03 emits for 0.01.
    if (!_loop)
        emitTime = std::max(0.0f, std::min(dt, _duration - _time));
    // The fraction is carried over so low rates still emit: rate 10 with steps of 0.25 gives 2.5,
    // so 2 now and 3 next time. Particles refused at the limit are not made up later.
    _emitCarry += emitTime * _rateOverTime;
    int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Emit(n);
    _time += dt;
    if (_time >= _duration)
    {
        // A loop keeps its overshoot, 5.02 of 5 becoming 0.02; a one-shot is held at the end,
        // where the check above finds it.
        if (_loop)
            _time = std::fmod(_time, _duration);
        else
            _time = _duration;
    }
}

float ParticleSystem::FrameDelta() const { return _useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime(); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) const
{
    out = _particles;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count)
{
    // A count beyond the list is cut to its size, and the particle limit applies even when all are
    // asked for.
    size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(count));
    n = std::min(n, static_cast<size_t>(_maxParticles));
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::OnEnable()
{
    if (RenderSystem* s = RenderSystem::Get())
        s->AddParticleSystem(this);
    if (_playOnAwake)
        Play();
}

void ParticleSystem::OnDisable()
{
    // Live particles do not survive disabling, but the generator keeps its state, so a later
    // Play() continues the random sequence.
    Stop();
    Clear();
    if (RenderSystem* s = RenderSystem::Get())
        s->RemoveParticleSystem(this);
}

} // namespace engine
