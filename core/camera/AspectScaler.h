#pragma once
// Keeps a camera's view as wide as a 16:9 screen shows at DefaultSize, so wide screens reveal no
// more of a scene than the artwork covers; 16:9 and narrower screens keep DefaultSize.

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
