#pragma once
// Brightens an interface image while the pointer is over it, through the float "_LightnessMod" of
// the image's own copy of BaseMaterial (so no other image that shares the material changes).

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

#include <memory>

namespace engine
{
class Image;
class Material;
} // namespace engine

class UILightnessOnHover : public engine::Behaviour,
                           public engine::PointerEnterHandler,
                           public engine::PointerExitHandler
{
    ENGINE_CLASS(UILightnessOnHover, engine::Behaviour)

public:
    float LightnessOnHover = 0.0f;
    engine::Handle<engine::Image> Image;
    std::shared_ptr<engine::Material> BaseMaterial;

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void SetLightness(float value) const;

    float _baseLightness = 0.0f;
};
