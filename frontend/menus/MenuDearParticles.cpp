/*
 * Each frame this copies the live particles, gives each a velocity pointing away from its closest
 * anchor, and writes the copies back. Velocities are replaced, not added to, so earlier motion has
 * no influence on a particle that has an anchor.
 */
#include "frontend/menus/MenuDearParticles.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/ParticleSystem.h"

#include <limits>
#include <vector>

ENGINE_DEFINE_CLASS(MenuDearParticles, "MenuDearParticles")
{
    builder.Field("ParticleSystem", &MenuDearParticles::ParticleSystem);
    builder.Field("TransformsToCountFrom", &MenuDearParticles::TransformsToCountFrom);
    builder.Field("Velocity", &MenuDearParticles::Velocity);
}

void MenuDearParticles::Update()
{
    engine::ParticleSystem* system = ParticleSystem.Get();
    if (!system)
        return;
    std::vector<engine::Particle> particles;
    system->GetParticles(particles);
    for (engine::Particle& particle : particles)
    {
        float nearest = std::numeric_limits<float>::max();
        engine::Transform* from = nullptr;
        for (const auto& anchor : TransformsToCountFrom)
            if (engine::Transform* a = anchor.Get())
            {
                engine::Vector3 d = particle.position - a->position();
                float distance = engine::Vector2{d.x, d.y}.Magnitude();
                // The strict comparison lets an earlier anchor keep a tie, and anchors whose
                // handle is empty never take part.
                if (distance < nearest)
                {
                    nearest = distance;
                    from = a;
                }
            }
        // With no live anchor the particle keeps the velocity it already had.
        if (!from)
            continue;
        engine::Vector3 away = (particle.position - from->position()).Normalized();
        away.z = 0.0f;
        particle.velocity = away * Velocity;
    }
    // The loop changed a local vector, so without this call the system would not receive the new
    // velocities.
    system->SetParticles(particles);
}
