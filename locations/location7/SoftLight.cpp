/*
 * Fades a sprite by rewriting its alpha every frame, with the colour kept white. Init and Off
 * start their fades under the same routine name and wait _delay first, while InitFast skips both
 * the wait and the fade. The renderer is switched on before a fade and off only after a fade-out.
 */
#include "locations/location7/SoftLight.h"

#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(SoftLight, "InteractableObjects.Location7.SoftLight")
{
    builder.Field("_renderer", &SoftLight::_renderer).DontSave();
    builder.Field("_speed", &SoftLight::_speed);
    builder.Field("_delay", &SoftLight::_delay);
}

void SoftLight::Show(float alpha)
{
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void SoftLight::Init() { StartRoutine("Fade", FadeIn()); }

void SoftLight::Off() { StartRoutine("Fade", FadeOut()); }

void SoftLight::InitFast()
{
    Show(1.0f);
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->SetEnabled(true);
}

engine::Routine SoftLight::FadeIn()
{
    co_await engine::WaitForSeconds(_delay);
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->SetEnabled(true);
    float p = 0.0f;
    // The fade lasts about 1 / _speed seconds: a _speed of 0.5 takes two. The speed must be above
    // zero for the loop to end.
    while (p <= 1.0f)
    {
        p += engine::Time::deltaTime() * _speed;
        Show(p);
        co_await engine::NextFrame{};
    }
}

engine::Routine SoftLight::FadeOut()
{
    co_await engine::WaitForSeconds(_delay);
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->SetEnabled(true);
    // Starts from full strength, whatever alpha the sprite had before.
    float p = 1.0f;
    while (p >= 0.0f)
    {
        p -= engine::Time::deltaTime() * _speed;
        Show(p);
        co_await engine::NextFrame{};
    }
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->SetEnabled(false);
}

} // namespace InteractableObjects::Location7
