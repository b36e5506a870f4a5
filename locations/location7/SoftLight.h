#pragma once
// A soft glow of the fair (at the cannon and the totem): a sprite that fades in or out after a
// designer-set delay, or shows at full strength at once.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SpriteRenderer;
}

namespace InteractableObjects::Location7
{

class SoftLight : public engine::Behaviour
{
    ENGINE_CLASS(SoftLight, engine::Behaviour)

public:
    void Init();
    void InitFast();
    void Off();

    engine::Handle<engine::SpriteRenderer> _renderer;
    float _speed = 1.0f;
    float _delay = 0.0f;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void Show(float alpha);
};

} // namespace InteractableObjects::Location7
