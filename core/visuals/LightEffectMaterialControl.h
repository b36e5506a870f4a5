#pragma once
// A pulsing light: while its object is active, the renderer's own material breathes between the
// designer's intensity and fresnel bounds. The object starts switched off; something else shows it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class MeshRenderer;
}

class LightEffectMaterialControl : public engine::Behaviour
{
    ENGINE_CLASS(LightEffectMaterialControl, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    engine::Handle<engine::MeshRenderer> MeshRenderer;
    float IntensityMin = 0.0f;
    float IntensityMax = 0.0f;
    float IntensityChangeSpeed = 1.0f;
    float FresnelMin = 0.0f;
    float FresnelMax = 0.0f;
    float FresnelChangeSpeed = 1.0f;
};
