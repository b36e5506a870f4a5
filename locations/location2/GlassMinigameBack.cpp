/*
 * Passes a click on the background to the panel's CloseAtOnce, which switches the panel off
 * without the closing animation and refuses while the win runs; without a panel the click does
 * nothing.
 */
#include "locations/location2/GlassMinigameBack.h"

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/GlassMinigame.h"

namespace location2::glass
{

ENGINE_DEFINE_CLASS(GlassMinigameBack, "InteractableObjects.Location2.GlassMinigameBack")
{
    builder.Field("GlassMinigame", &GlassMinigameBack::GlassMinigame).DontSave();
}

void GlassMinigameBack::OnPointerClick(engine::PointerEventData&)
{
    if (location2::glass::GlassMinigame* g = GlassMinigame.Get())
        g->CloseAtOnce();
}

} // namespace location2::glass
