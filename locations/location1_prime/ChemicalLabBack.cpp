/*
 * Passes a click on to CloseMinigame, which ignores it while a fill or flush is running or the
 * panel's buttons are blocked.
 */
#include "locations/location1_prime/ChemicalLabBack.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/ChemicalLabGame.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(ChemicalLabBack, "Location1_.ChemicalLabBack")
{
    builder.Field("Lab", &ChemicalLabBack::Lab).DontSave();
}

void ChemicalLabBack::OnPointerClick(engine::PointerEventData&)
{
    if (ChemicalLabGame* lab = Lab.Get())
        lab->CloseMinigame();
}

} // namespace Location1_
