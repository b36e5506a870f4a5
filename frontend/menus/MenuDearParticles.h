#pragma once
// Menu particles that flee: every frame each one moves straight away from the nearest of a set of
// anchors (nearest in x and y; the first listed wins a tie) at Velocity.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"

namespace engine
{
class ParticleSystem;
class Transform;
} // namespace engine

class MenuDearParticles : public engine::Behaviour
{
    ENGINE_CLASS(MenuDearParticles, engine::Behaviour)

public:
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    engine::Array<engine::Handle<engine::Transform>> TransformsToCountFrom;
    float Velocity = 0.0f;

    void Update() override;
};
