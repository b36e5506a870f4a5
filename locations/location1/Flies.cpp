#include "locations/location1/Flies.h"

#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Flies, "InteractableObjects.Location1.Flies")
{
    builder.Field("Renderer", &Flies::Renderer);
    builder.Private("_enumStarted", &Flies::_enumStarted);
}

void Flies::OnMouseClick()
{
    // One glow at a time: a second one would take the brighter colour as the grey to return to.
    if (!_enumStarted && Renderer.Get())
        StartRoutine("Glow", Glow());
}

engine::Routine Flies::Glow()
{
    _enumStarted = true;
    engine::Color c = Renderer->color();
    float r = c.r;
    while (Renderer.Get() && Renderer->color().r < 1.0f)
    {
        r += engine::Time::deltaTime() / 3.0f;
        Renderer->SetColor({r, r, r, 1.0f});
        co_await engine::NextFrame();
    }
    while (Renderer.Get() && c.r < Renderer->color().r)
    {
        r -= engine::Time::deltaTime() / 3.0f;
        Renderer->SetColor({r, r, r, 1.0f});
        co_await engine::NextFrame();
    }
    _enumStarted = false;
}

} // namespace location1
