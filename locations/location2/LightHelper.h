#pragma once
// Drives a lamp's glow sprite from its skeleton's light slot, each lamp out of step with the next.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class Material;
class SkeletonAnimation;
class Slot;
class SpriteRenderer;
} // namespace engine

namespace location2
{

class LightHelper : public engine::Behaviour
{
    ENGINE_CLASS(LightHelper, engine::Behaviour)

public:
    static constexpr const char* kSlot = "overlay_single_lamp_light";

    void Start() override;
    void Update() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    std::shared_ptr<engine::Material> Material;
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    int I = 0;

private:
    std::shared_ptr<engine::Material> _copy;
    int _slot = -1;
};

} // namespace location2
