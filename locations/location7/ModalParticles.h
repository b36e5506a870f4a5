#pragma once
// The win particles that the fair's three minigame panels show while they celebrate.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace InteractableObjects::Location7
{

class ModalParticles : public engine::Behaviour
{
    ENGINE_CLASS(ModalParticles, engine::Behaviour)

public:
    void Show();
    void Reset();

    engine::Handle<engine::GameObject> ParticlesGO;
};

} // namespace InteractableObjects::Location7
