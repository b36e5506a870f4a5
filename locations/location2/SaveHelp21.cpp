/*
 * Registers the jar's two saved values and, on start, hands them to the jar, whose own reference
 * is kept out of the save.
 */
#include "locations/location2/SaveHelp21.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/GlassJar.h"

namespace location2
{

ENGINE_DEFINE_CLASS(SaveHelp21, "InteractableObjects.Location2.SaveHelp21")
{
    builder.Field("GlassJar", &SaveHelp21::GlassJar).DontSave();
    builder.Field("AquaInHands", &SaveHelp21::AquaInHands);
    builder.Field("LightCount", &SaveHelp21::LightCount);
}

void SaveHelp21::Start()
{
    location2::GlassJar* jar = GlassJar.Get();
    if (!jar)
        return;
    if (AquaInHands)
        jar->CheckoutSave();
    // Comes after CheckoutSave and runs whether or not that was called.
    jar->SetLightersCount(LightCount);
}

} // namespace location2
