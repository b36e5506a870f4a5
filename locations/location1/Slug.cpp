/*
 * The tap handler swaps the sprite at once and leaves the way back to a routine, with no flag
 * blocking taps in between.
 */
#include "locations/location1/Slug.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Slug, "InteractableObjects.Location1.Slug")
{
    builder.Field("SpriteRenderer", &Slug::SpriteRenderer);
    builder.Field("Green", &Slug::Green).DontSave();
    builder.Field("Red", &Slug::Red).DontSave();
}

void Slug::OnMouseClick()
{
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(Green);
    // With taps at 0 s and 2 s, the first timer already shows red at 3 s.
    StartRoutine(BackToRed());
}

engine::Routine Slug::BackToRed()
{
    co_await engine::WaitForSeconds(3.0);
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(Red);
}

} // namespace location1
