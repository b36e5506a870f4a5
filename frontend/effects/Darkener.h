#pragma once
// Fades a chosen set of sprites, interface images and mesh materials to grey and back, on request
// of location objects. Amount t tints with (1 - t, 1 - t, 1 - t, 1); MakeDarker always starts again
// from full colour and goes to DarkValue, MakeLighter goes back to full colour from wherever the
// amount is. Each request stops the other's routine. The meshes' materials are shared, so every
// object that uses them is tinted (and reset to white at start-up and destruction) too.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Image;
class MeshRenderer;
class SpriteRenderer;
} // namespace engine

class Darkener : public engine::Behaviour
{
    ENGINE_CLASS(Darkener, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;

    void MakeDarker();
    void MakeLighter();

    float CurrentAmount() const { return _currT; }

    // ---- designer data ----
    // The darkest amount, 0 to 1.
    float DarkValue = 0.0f;
    // Amount per second.
    float Speed = 1.0f;
    engine::Array<engine::Handle<engine::SpriteRenderer>> Sprites;
    engine::Array<engine::Handle<engine::MeshRenderer>> Meshes;
    engine::Array<engine::Handle<engine::Image>> Images;

private:
    void Apply() const;
    void ResetMeshes() const;
    engine::Routine DarkenerRoute();
    engine::Routine LightnerRoute();

    float _currT = 0.0f;
};
