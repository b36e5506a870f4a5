#pragma once
// Eases an interface element towards another one every frame, lagging behind a moving target.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class RectTransform;
}

class SlowFollower : public engine::Behaviour
{
    ENGINE_CLASS(SlowFollower, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<engine::RectTransform> Transform;
    engine::Handle<engine::RectTransform> Target;
    float Speed = 0.0f;
};
