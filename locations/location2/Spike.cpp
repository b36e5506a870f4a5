/*
 * Takes one object with the right key, shows a flower for it and tells the light machine once both
 * flower and pump are in place. OnDropObject decides whether a drop counts; OnDropReached then
 * sets the flag, starts the delayed flower, destroys the object and saves. Update polls the flags
 * each frame, so it does not matter whether the flower or the pump comes first.
 */
#include "locations/location2/Spike.h"

#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/LightMachine.h"
#include "locations/location2/Players.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Spike, "InteractableObjects.Location2.Spike")
{
    builder.Field("PumpActivated", &Spike::PumpActivated);
    builder.Field("Key", &Spike::Key).DontSave();
    builder.Private("_firstOnPiki", &Spike::_firstOnPiki);
    builder.Field("Picture", &Spike::Picture).DontSave();
    builder.Field("Sparks", &Spike::Sparks).DontSave();
    builder.Field("Electricity", &Spike::Electricity).DontSave();
    builder.Field("Flower", &Spike::Flower).DontSave();
    builder.Field("LightMachine", &Spike::LightMachine).DontSave();
    builder.Field("MapToCheck", &Spike::MapToCheck).DontSave();
    builder.Field("ColliderToEnable", &Spike::ColliderToEnable).DontSave();
    builder.Field("SoundHelper", &Spike::SoundHelper).DontSave();
    builder.Private("_lightFixed", &Spike::_lightFixed);
    builder.Field("ElectricityActive", &Spike::ElectricityActive);
}

// Shared by a fresh drop, after its delay, and by Start, which restores a flower placed before the
// save at once.
void Spike::FlowerLoops()
{
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        s->OnSoundLoopEvent("idle", true);
        s->OnSoundLoopEvent("idle2", true);
    }
    if (engine::GameObject* f = Flower.Get())
        f->SetActive(true);
}

void Spike::Start()
{
    if (_firstOnPiki)
        FlowerLoops();
    // The saved flag is applied here only; changing it later does not by itself switch the object.
    if (engine::GameObject* e = Electricity.Get())
        e->SetActive(ElectricityActive);
    InteractableObject::Start();
}

bool Spike::OnDropObject(InventoryObjectRef obj)
{
    // Worked out anew for each drop and before the base class handles it; an empty reference,
    // another key or a flower already in place gives false.
    DropActive = obj && obj->Key == Key && !_firstOnPiki;
    return InteractableObject::OnDropObject(obj);
}

void Spike::OnDropReached(InventoryObjectRef obj)
{
    // A further object that arrives after the flower is placed stops here and is not destroyed.
    if (_firstOnPiki)
        return;
    _firstOnPiki = true;
    const bool cube = PlayerIsCube();
    BroadcastToPlayer("drop_flower");
    PlayClip(SoundHelper.Get(), cube ? "put_flower_cube" : "put_flower_girl");
    StartRoutine(ShowFlower(cube ? 1.5 : 1.0));
    if (obj)
        obj->Destroy();
    // Comes after the flag is set and the object destroyed. The flower itself is still waiting for
    // its delay, but on loading Start shows it from the flag.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
}

engine::Routine Spike::ShowFlower(double delay)
{
    co_await engine::WaitForSeconds(delay);
    FlowerLoops();
}

void Spike::Update()
{
    InteractableObject::Update();
    // _lightFixed is saved too, so the machine is told once and not again after a load.
    if (_firstOnPiki && PumpActivated && !_lightFixed)
    {
        _lightFixed = true;
        if (location2::LightMachine* m = LightMachine.Get())
            m->SetAllComplete(true);
    }
    if (engine::Collider2D* c = ColliderToEnable.Get())
    {
        const InputController* input = InputController::Instance();
        const PlayerCharacter* p = PlayerCharacter::Instance();
        const location2::LightMachine* m = LightMachine.Get();
        // Decided anew each frame: leaving the map or starting an object move turns the collider
        // off, and it comes back when the conditions hold again. A missing machine, input or
        // player also keeps it off.
        c->SetEnabled(_firstOnPiki && PumpActivated && m && !m->FirstLightState && input &&
                      input->CurrentMap.Get() == MapToCheck.Get() && p &&
                      p->CurrentStateID() != StateID::PlayerObjectMove);
    }
}

} // namespace location2
