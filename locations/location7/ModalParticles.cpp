/*
 * Switches one particle object on and off by activating it; Show and Reset do nothing when the
 * handle is empty, so a panel without particles can still call them.
 */
#include "locations/location7/ModalParticles.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(ModalParticles, "InteractableObjects.Location7.ModalParticles")
{
    builder.Field("ParticlesGO", &ModalParticles::ParticlesGO).DontSave();
}

void ModalParticles::Show()
{
    if (engine::GameObject* p = ParticlesGO.Get())
        p->SetActive(true);
}

void ModalParticles::Reset()
{
    if (engine::GameObject* p = ParticlesGO.Get())
        p->SetActive(false);
}

} // namespace InteractableObjects::Location7
