/*
 * Runs the per-frame render work: animators advance in the animate phase, particle systems step in
 * the late phase, and the render phase runs each camera's image effects and then ends the output's
 * frame. Image effects pass pictures along through temporary textures from a pool, which is
 * trimmed at the end of the render phase. The static RenderTexture and Graphics functions at the
 * bottom find the current system and forward to it, so their draws reach whichever output is set.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleList.h"
#include "engine/render/Animator.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/NullRenderOutput.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine
{

namespace
{
// The constant exists so that this call runs during static initialisation, before any engine code
// asks for the system.
const bool kRegistered = EngineSystem::Register("render", 900, [](Engine& e) {
    return std::make_unique<RenderSystem>(e);
});
// Pooled textures nobody asked for again within this many frames are dropped.
const uint64_t kPoolKeepFrames = 120;

} // namespace

RenderSystem::RenderSystem(Engine& engine) : _engine(engine), _output(std::make_unique<NullRenderOutput>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() { return Engine::Exists() ? Engine::Current().GetSystem<RenderSystem>() : nullptr; }

void RenderSystem::SetOutput(std::unique_ptr<RenderOutput> output)
{
    // Null falls back to the recording output, so users of the output need no null check. The
    // previous output is destroyed here, which ends references to it.
    _output = output ? std::move(output) : std::make_unique<NullRenderOutput>();
}

std::shared_ptr<RenderTexture> RenderSystem::GetTemporary(int width, int height, int depth)
{
    // Each side is raised separately: -4 x 256 becomes 1 x 256.
    if (width <= 0 || height <= 0)
    {
        Log::Error(Str("temporary render texture of ", width, " x ", height, " asked for; using 1 x 1"));
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    // Size and depth must match exactly. A reused texture is the same object as before, so it
    // still carries its last-drawn line until something draws into it.
    for (auto& p : _pool)
        if (!p.texture->_out && p.texture->width() == width && p.texture->height() == height &&
            p.texture->depth() == depth)
        {
            p.texture->_out = true;
            return p.texture;
        }
    auto t = std::make_shared<RenderTexture>(width, height, depth, Str("TempBuffer ", _pool.size(), " ", width, "x", height));
    t->_temporary = true;
    t->_out = true;
    // The 0 is a placeholder: trimming reads the frame only for textures that are not out, and
    // releasing sets it.
    _pool.push_back({t, 0});
    return t;
}

void RenderSystem::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    if (!texture)
        return;
    if (!texture->_temporary)
    {
        Log::Error(Str("render texture '", texture->Name(), "' released as temporary but it is not one"));
        return;
    }
    // A second release has to stop here, since the texture may be handed out again and two users
    // would then share it.
    if (!texture->_out)
    {
        Log::Error(Str("temporary render texture '", texture->Name(), "' released twice"));
        return;
    }
    // The pool keeps its own reference, so the texture stays available for reuse after the caller
    // lets go.
    texture->_out = false;
    for (auto& p : _pool)
        if (p.texture == texture)
            p.releasedFrame = _engine.Clock().frameCount;
}

size_t RenderSystem::TemporariesOut() const
{
    return static_cast<size_t>(std::count_if(_pool.begin(), _pool.end(), [](const PooledTexture& p) { return p.texture->_out; }));
}

void RenderSystem::RenderImageEffects(GameObject& cameraObject, int width, int height,
                                      const std::shared_ptr<RenderTexture>& target)
{
    // Collected before anything is drawn, because the loop below must know which effect is last.
    // An effect switched on by another during the chain joins in the next frame.
    std::vector<ImageEffect*> effects;
    for (size_t i = 0; i < cameraObject.ComponentCount(); ++i)
    {
        Component* c = cameraObject.ComponentAt(i);
        if (auto* effect = dynamic_cast<ImageEffect*>(c); effect && c->IsActiveAndEnabled())
            effects.push_back(effect);
    }
    if (effects.empty())
        return;
    // Three effects run as camera picture to T1, T1 to T2, T2 to `target`; a single effect draws
    // straight from the picture into `target`. At most two temporaries are held by the chain at
    // once.
    auto source = GetTemporary(width, height, 24);
    source->SetLastDrawn(Str("camera '", cameraObject.Name(), "' picture"));
    for (size_t i = 0; i < effects.size(); ++i)
    {
        bool last = i + 1 == effects.size();
        auto destination = last ? target : GetTemporary(width, height, 0);
        effects[i]->OnRenderImage(source, destination);
        // Released once the effect has read it, so a later effect in the chain can get it back as
        // its destination. The last destination is the caller's and is not released here.
        ReleaseTemporary(source);
        source = destination;
    }
}

void RenderSystem::AddAnimator(Animator* animator) { AddUnique(_animators, animator); }
void RenderSystem::RemoveAnimator(Animator* animator) { RemoveItem(_animators, animator); }
void RenderSystem::AddParticleSystem(ParticleSystem* system) { AddUnique(_particleSystems, system); }
void RenderSystem::RemoveParticleSystem(ParticleSystem* system) { RemoveItem(_particleSystems, system); }

void RenderSystem::OnAnimate()
{
    // A state-end handler may enable, disable or destroy animators: walk a copy of handles.
    std::vector<Handle<Animator>> animators = _animators;
    for (const auto& h : animators)
        if (Animator* a = h.Get(); a && a->IsActiveAndEnabled())
            a->Advance(a->FrameDelta());
}

void RenderSystem::OnLateFrame()
{
    std::vector<Handle<ParticleSystem>> systems = _particleSystems;
    for (const auto& h : systems)
        if (ParticleSystem* p = h.Get(); p && p->IsActiveAndEnabled())
            p->Step(p->FrameDelta());
}

void RenderSystem::OnRender()
{
    // Cleared at the start of rendering, so a frame's recorded draws stay readable until the next
    // render phase.
    if (auto* null = dynamic_cast<NullRenderOutput*>(_output.get()))
        null->ClearCommands();
    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depths go first, and the stable sort keeps cameras of equal depth in their listed
    // order from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras)
        RenderImageEffects(*camera->GetGameObject(), camera->pixelWidth(), camera->pixelHeight());
    _output->EndFrame();
    uint64_t now = _engine.Clock().frameCount;
    _pool.erase(std::remove_if(_pool.begin(), _pool.end(),
                               [&](const PooledTexture& p) {
                                   // A texture released in frame 100 is kept through frame 220 and
                                   // dropped in 221. Textures still out stay however old they are.
                                   return !p.texture->_out && now - p.releasedFrame > kPoolKeepFrames;
                               }),
                _pool.end());
}

// ---- RenderTexture and Graphics entry points ----

RenderTexture::RenderTexture(int width, int height, int depth, std::string name)
    : Texture(name.empty() ? Str("RenderTexture ", width, "x", height) : std::move(name), width, height), _depth(depth)
{
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth)
{
    RenderSystem* system = RenderSystem::Get();
    // With no system the texture belongs to no pool; the matching release does nothing and the
    // last shared pointer frees it.
    return system ? system->GetTemporary(width, height, depth) : std::make_shared<RenderTexture>(width, height, depth);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    if (RenderSystem* system = RenderSystem::Get())
        system->ReleaseTemporary(texture);
}

namespace
{
void Send(BlitCommand command)
{
    // Without a system the draw is silently dropped.
    RenderSystem* system = RenderSystem::Get();
    if (!system)
        return;
    // Copied now because effects may reuse one material with new values for the next draw. The
    // copy has its own parameters but shares the shader and textures.
    if (command.material)
        command.materialState = *command.material;
    system->Output().Blit(command);
}
} // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination)
{
    Send({source, destination, nullptr, std::nullopt, -1, {}});
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    const std::shared_ptr<Material>& material, int pass)
{
    // Must come before Send(), which copies the material's values. The texture stays set on the
    // material afterwards, for everyone who shares it.
    if (material)
        material->SetMainTexture(source);
    Send({source, destination, material, std::nullopt, pass, {}});
}

void Graphics::BlitMultiTap(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                            const std::shared_ptr<Material>& material, std::initializer_list<Vector2> offsets)
{
    if (material)
        material->SetMainTexture(source);
    // The offsets are copied into a vector because the list's storage ends with the caller's
    // expression, while a recorded command lives on.
    Send({source, destination, material, std::nullopt, -1, std::vector<Vector2>(offsets)});
}

} // namespace engine
