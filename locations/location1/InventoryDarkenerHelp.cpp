/*
 * Start launches one routine, Wait, which passes two gates in order: the inventory button becoming
 * active, then the inventory panel. Between them the scene is dark and InputController's Blocked
 * is set; after the second gate both are undone.
 */
#include "locations/location1/InventoryDarkenerHelp.h"

#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "frontend/effects/Darkener.h"

namespace location1
{

ENGINE_DEFINE_CLASS(InventoryDarkenerHelp, "InteractableObjects.Location1.InventoryDarkenerHelp")
{
    builder.Field("Darkener", &InventoryDarkenerHelp::Darkener).DontSave();
    builder.Field("Inventory", &InventoryDarkenerHelp::Inventory).DontSave();
    builder.Field("InventoryButton", &InventoryDarkenerHelp::InventoryButton).DontSave();
}

void InventoryDarkenerHelp::Start() { StartRoutine("Wait", Wait()); }

engine::Routine InventoryDarkenerHelp::Wait()
{
    // A missing object counts as not shown, and so does one whose parent is inactive.
    auto shown = [](const engine::Handle<engine::GameObject>& o) {
        engine::GameObject* g = o.Get();
        return g && g->ActiveInHierarchy();
    };
    auto button = [this, &shown] { return shown(InventoryButton); };
    if (!button())
        co_await engine::WaitUntil(button);
    if (::Darkener* d = Darkener.Get())
        d->MakeDarker();
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    auto panel = [this, &shown] { return shown(Inventory); };
    if (!panel())
        co_await engine::WaitUntil(panel);
    // Looked up again instead of being kept across the wait, which can last many frames.
    if (InputController* input = InputController::Instance())
        input->Blocked = false;
    if (::Darkener* d = Darkener.Get())
        d->MakeLighter();
}

} // namespace location1
