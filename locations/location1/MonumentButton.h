#pragma once
// The aiming panel's fire button: lights up under the pointer while a shot is possible and runs its
// scene-bound click list (the monument's Shoot) only then.

#include <memory>

#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventList.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Image;
class Material;
} // namespace engine

namespace location1
{

class Monument;

class MonumentButton : public engine::Behaviour,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler,
                       public engine::PointerClickHandler
{
    ENGINE_CLASS(MonumentButton, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    bool Lighted() const { return _lighted; }

    engine::Handle<location1::Monument> Monument;
    engine::Handle<engine::Image> Image;
    std::shared_ptr<engine::Material> ImageMaterial;
    float LightTime = 0.2f;
    engine::EventList<> OnClick;

private:
    engine::Routine Light(float from, float to);

    bool _pointerOn = false;
    bool _lighted = false;
};

} // namespace location1
