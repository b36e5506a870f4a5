#pragma once
// Shows a group of objects only on screens wider than 16:9, and follows aspect changes.

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Camera;
}
class InputController;

class TubesHolder : public engine::Behaviour
{
    ENGINE_CLASS(TubesHolder, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;
    void CheckAspect();

    engine::Handle<engine::GameObject> Tubes;

    static constexpr float kMinAspect = 1.78f;

private:
    engine::Handle<engine::Camera> _camera;
    engine::Handle<InputController> _aspectSource;
    engine::Event<>::Token _aspectToken = 0;
};
