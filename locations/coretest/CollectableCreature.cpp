/*
 * Hands the creature's template and ID to the hint window once, then hides the object. Active is
 * the guard: it is cleared on success, so a second use stops after the base call.
 */
#include "locations/coretest/CollectableCreature.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/hud/HintWindowController.h"

namespace coretest
{

ENGINE_DEFINE_CLASS(CollectableCreature, "CoreTest.CollectableCreature")
{
    builder.Field("ID", &CollectableCreature::ID);
    builder.Field("TemplatePath", &CollectableCreature::TemplatePath);
}

void CollectableCreature::OnUse()
{
    InteractableObject::OnUse();
    if (!Active)
        return;
    HintWindowController* window = HintWindowController::Instance();
    // Returning before Active is cleared leaves the creature available for another try.
    if (!window)
    {
        engine::Log::Error(engine::Str("CollectableCreature on '", GetGameObject()->Path(), "': no hint window; \"", ID,
                                       "\" is not collected"));
        return;
    }
    Active = false;
    window->AddToCollection(TemplatePath, ID, false);
    GetGameObject()->SetActive(false);
}

} // namespace coretest
