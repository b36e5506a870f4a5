#pragma once
// Particles: emitted over time from a small circle around the system's origin, moving with their
// velocity (and gravity), dying at the end of their lifetime. Live particles can be read, changed
// and written back every frame. The simulation steps in the late phase, by scaled time (or unscaled
// with useUnscaledTime), and is deterministic for a given randomSeed. Positions are in the
// simulation space: relative to the system's transform for Local, world for World.
//
// Scene data fields: "duration", "loop", "prewarm", "startLifetime", "startSpeed", "startSize",
// "startColor", "gravityModifier", "maxParticles", "simulationSpace", "playOnAwake", "rateOverTime",
// "shapeRadius", "shapeAngle" (degrees either side of the local up axis), "randomSeed",
// "useAutoRandomSeed", "useUnscaledTime".

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

enum class ParticleSystemSimulationSpace : int32_t
{
    Local,
    World,
};
ENGINE_ENUM(ParticleSystemSimulationSpace, "Engine.ParticleSystemSimulationSpace", Local, World)

struct Particle
{
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    Vector3 startSize3D{1.0f, 1.0f, 1.0f};
    Color startColor = Color::White();
    uint32_t randomSeed = 0;
    float rotation = 0.0f;

    float startSize() const { return startSize3D.x; }
    void SetStartSize(float size) { startSize3D = {size, size, size}; }
};

class ParticleSystem : public Component
{
    ENGINE_CLASS(ParticleSystem, Component)

public:
    void Play();
    // Stops emitting; live particles play out (Clear removes them).
    void Stop();
    void Pause();
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    // Runs the simulation forward by `seconds` at once (from the start when `restart`).
    void Simulate(float seconds, bool restart = true);

    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused && _particles.empty(); }
    bool isEmitting() const { return _playing && !_paused && (_loop || _time < _duration); }
    // Emitting or with live particles.
    bool IsAlive() const { return isEmitting() || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }

    // Copies the live particles into `out` (resized to fit); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `particles` (all when count < 0); those
    // whose remaining lifetime is 0 or less die at the next step.
    void SetParticles(const std::vector<Particle>& particles, int count = -1);

    // ---- main settings ----
    float duration() const { return _duration; }
    void SetDuration(float d) { _duration = d > 0.05f ? d : 0.05f; }
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool prewarm() const { return _prewarm; }
    void SetPrewarm(bool prewarm) { _prewarm = prewarm; }
    float startLifetime() const { return _startLifetime; }
    void SetStartLifetime(float t) { _startLifetime = t; }
    float startSpeed() const { return _startSpeed; }
    void SetStartSpeed(float s) { _startSpeed = s; }
    float startSize() const { return _startSize; }
    void SetStartSize(float s) { _startSize = s; }
    Color startColor() const { return _startColor; }
    void SetStartColor(Color c) { _startColor = c; }
    float gravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float g) { _gravityModifier = g; }
    int maxParticles() const { return _maxParticles; }
    void SetMaxParticles(int n) { _maxParticles = n < 0 ? 0 : n; }
    ParticleSystemSimulationSpace simulationSpace() const { return _simulationSpace; }
    void SetSimulationSpace(ParticleSystemSimulationSpace s) { _simulationSpace = s; }
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool p) { _playOnAwake = p; }
    float rateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float r) { _rateOverTime = r < 0.0f ? 0.0f : r; }
    uint32_t randomSeed() const { return _randomSeed; }
    void SetRandomSeed(uint32_t seed);
    bool useUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool u) { _useUnscaledTime = u; }

    // ---- render system use ----
    void OnEnable() override;
    void OnDisable() override;
    void Step(float dt);
    float FrameDelta() const;

private:
    void EmitOne();
    void Reseed();

    float _duration = 5.0f;
    bool _loop = true;
    bool _prewarm = false;
    float _startLifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    Color _startColor = Color::White();
    float _gravityModifier = 0.0f;
    int _maxParticles = 1000;
    ParticleSystemSimulationSpace _simulationSpace = ParticleSystemSimulationSpace::Local;
    bool _playOnAwake = true;
    float _rateOverTime = 10.0f;
    float _shapeRadius = 1.0f;
    float _shapeAngle = 25.0f;
    uint32_t _randomSeed = 0;
    bool _useAutoRandomSeed = true;
    bool _useUnscaledTime = false;

    std::vector<Particle> _particles;
    std::mt19937 _rng;
    bool _seeded = false;
    bool _playing = false;
    bool _paused = false;
    float _time = 0.0f;
    float _emitCarry = 0.0f;
};

} // namespace engine
