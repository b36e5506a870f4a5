/*
 * Update compares two conditions, the pointer flag and the monument's CanShoot, with _lighted and
 * starts a fade only when they disagree. The two fades run as named routines and write one shader
 * value on the material copy made in Start. Clicks don't rely on the lit state, since
 * OnPointerClick asks CanShoot again.
 */
#include "locations/location1/MonumentButton.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/widgets/Image.h"
#include "locations/location1/Monument.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MonumentButton, "InteractableObjects.Location1.MonumentButton")
{
    builder.Field("Monument", &MonumentButton::Monument);
    builder.Field("Image", &MonumentButton::Image);
    builder.Field("ImageMaterial", &MonumentButton::ImageMaterial);
    builder.Field("LightTime", &MonumentButton::LightTime);
    builder.Private("_pointerOn", &MonumentButton::_pointerOn);
    builder.Private("_lighted", &MonumentButton::_lighted);
    builder.Field("OnClick", &MonumentButton::OnClick);
}

namespace
{
bool CanShoot(const Monument* m) { return m && m->CanShoot(); }
} // namespace

void MonumentButton::Start()
{
    // A copy of its own, so that each button lights on its own.
    if (engine::Image* img = Image.Get(); img && ImageMaterial)
        img->SetMaterial(std::make_shared<engine::Material>(*ImageMaterial));
}

void MonumentButton::OnPointerEnter(engine::PointerEventData&) { _pointerOn = true; }
void MonumentButton::OnPointerExit(engine::PointerEventData&) { _pointerOn = false; }

void MonumentButton::Update()
{
    // Asked every frame, so the button also dims under a resting pointer when shooting stops being
    // possible.
    bool can = CanShoot(Monument.Get());
    if (_pointerOn && !_lighted && can)
    {
        // Both fades write the same shader value, so the opposite one has to stop first or they
        // would overwrite each other.
        StopRoutine("LightDown");
        _lighted = true;
        StartRoutine("LightUp", Light(1.0f, 1.15f));
    }
    else if (_lighted && (!_pointerOn || !can))
    {
        StopRoutine("LightUp");
        _lighted = false;
        StartRoutine("LightDown", Light(1.15f, 1.0f));
    }
}

engine::Routine MonumentButton::Light(float from, float to)
{
    float t = 0.0f;
    while (t < LightTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // With LightTime 0.2, fading up from 1.0 to 1.15, a t of 0.05 gives a quarter of the way,
        // 1.0375.
        if (engine::Image* img = Image.Get(); img && img->material())
            img->material()->SetFloat("_LightnessMod", engine::Mathf::Lerp(from, to, t / LightTime));
    }
}

void MonumentButton::OnPointerClick(engine::PointerEventData&)
{
    if (CanShoot(Monument.Get()))
        OnClick.Invoke();
}

} // namespace location1
