#pragma once
// A swarm drawn as a sprite that glows up to white when tapped and fades back to its own grey.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SpriteRenderer;
}

namespace location1
{

class Flies : public InteractableObject
{
    ENGINE_CLASS(Flies, InteractableObject)

public:
    void OnMouseClick() override;
    bool Glowing() const { return _enumStarted; }

    engine::Handle<engine::SpriteRenderer> Renderer;

private:
    engine::Routine Glow();

    bool _enumStarted = false;
};

} // namespace location1
