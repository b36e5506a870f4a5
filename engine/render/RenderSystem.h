#pragma once
// The engine's drawing service: the output (null unless a display backend sets one), the pool of
// temporary render textures, the state animators (stepped after the routines), the particle
// systems (stepped in the late phase) and the render step, which runs each camera's image effects
// after the camera has drawn (in camera depth order).

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/render/RenderOutput.h"

namespace engine
{

class Animator;
class Camera;
class GameObject;
class ParticleSystem;
class RenderTexture;

class RenderSystem : public EngineSystem
{
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    // The current engine's render system; null when no engine exists.
    static RenderSystem* Get();

    RenderOutput& Output() { return *_output; }
    void SetOutput(std::unique_ptr<RenderOutput> output);

    std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth);
    void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporary textures handed out and not yet released.
    size_t TemporariesOut() const;

    // Runs the image effects on `cameraObject` for one frame of `width` x `height` pixels, drawing the
    // result into `target` (null: the screen). Without effects nothing is drawn.
    void RenderImageEffects(GameObject& cameraObject, int width, int height,
                            const std::shared_ptr<RenderTexture>& target = nullptr);

    void OnAnimate() override;   // state animators
    void OnLateFrame() override; // particle simulation
    void OnRender() override;

    // ---- components ----
    void AddAnimator(Animator* animator);
    void RemoveAnimator(Animator* animator);
    void AddParticleSystem(ParticleSystem* system);
    void RemoveParticleSystem(ParticleSystem* system);

private:
    struct PooledTexture
    {
        std::shared_ptr<RenderTexture> texture;
        uint64_t releasedFrame = 0;
    };
    Engine& _engine;
    std::unique_ptr<RenderOutput> _output;
    std::vector<PooledTexture> _pool;
    std::vector<Handle<Animator>> _animators;
    std::vector<Handle<ParticleSystem>> _particleSystems;
};

} // namespace engine
