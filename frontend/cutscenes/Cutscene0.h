#pragma once
// Ends the opening cutscene: with the pointer hidden it waits out the cutscene, darkens the screen
// and opens the first location. Keeps the camera framed to the 16:9 picture.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Camera;
}

class Cutscene0 : public engine::Behaviour
{
    ENGINE_CLASS(Cutscene0, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    engine::Handle<engine::Camera> Camera;

private:
    engine::Routine Ending();
};
