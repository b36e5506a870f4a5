#pragma once
// Every frame: screens wider than 16:9 shrink the orthographic size so the visible width stays that
// of a 16:9 screen at DefaultSize; 16:9 and narrower use DefaultSize.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Camera;
}

class AspectScaler : public engine::Behaviour
{
    ENGINE_CLASS(AspectScaler, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<engine::Camera> Camera;
    float DefaultSize = 0.0f;
};
