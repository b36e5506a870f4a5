#pragma once
// Fits the orthographic size to the screen: wider than 16:9 keeps the visible width fixed, 16:9
// and narrower screens get the standard size. Refits whenever the screen's pixel size changes.

#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Camera;
}

class CameraViewsOptimizer : public engine::Behaviour
{
    ENGINE_CLASS(CameraViewsOptimizer, engine::Behaviour)

public:
    void Awake() override;
    void Update() override;
    void SetViews();

    engine::Handle<engine::Camera> Camera;
    engine::Handle<engine::GameObject> LeftStab;
    engine::Handle<engine::GameObject> RightStab;

    static constexpr float kWideAspect = 1.7777778f;
    static constexpr float kWidthStandart = 25.6f;
    static constexpr float kStandardSize = 7.2f;

private:
    void RecordResolution();
    engine::Vector2 _resolution;
};
