/*
 * Turns a drop of the cutting item on the flower, made from the right climbing place, into an
 * inventory object, and answers clicks with a burn or a refusal. Both paths ask OnPlace where the
 * player is. A successful drop sets _taken at once, while Cutting waits 3.166 seconds before it
 * hands over the object and switches the flower off.
 */
#include "locations/location2/Flower.h"

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/input/InputController.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "locations/location2/Players.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Flower, "InteractableObjects.Location2.Flower")
{
    builder.Field("AnMovementMainObject", &Flower::AnMovementMainObject).DontSave();
    builder.Field("ObjectToAdd", &Flower::ObjectToAdd).DontSave();
    builder.Field("SoundHelper", &Flower::SoundHelper).DontSave();
    // Saved, unlike the three fields above, so a loaded game still knows that the flower was cut.
    builder.Private("_taken", &Flower::_taken);
}

namespace
{
void Gesture(const std::string& key)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, false, 0.0f);
}

std::string Current(const PlayerShell* body) { return body ? body->CurrentAnimationName() : std::string(); }
} // namespace

void Flower::Start()
{
    InteractableObject::Start();
    Active = true;
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle", true);
}

bool Flower::OnPlace() const
{
    const PlayerCharacter* p = PlayerCharacter::Instance();
    const ::AnMovementMainObject* chain = AnMovementMainObject.Get();
    // The place number counts only in the PlayerObjectMove state; a missing player or chain reads
    // as not in place.
    return p && chain && p->CurrentStateID() == StateID::PlayerObjectMove && chain->CurrentlyOnPlace == kPlace;
}

bool Flower::OnDropObject(InventoryObjectRef obj)
{
    if (OnPlace())
    {
        DropActive = obj && obj->Key == kCutter;
        if (DropActive)
        {
            // Set before the wait in Cutting, so clicks during those seconds are ignored.
            _taken = true;
            Gesture("get_flower");
            PlayClip(SoundHelper.Get(), "cut_flower");
            StartRoutine(Cutting());
            obj->Destroy();
            // The dropped item is gone by now, so the drag is ended here; returning false also
            // skips the base drop handling.
            if (InputController* input = InputController::Instance())
                input->Dragging = false;
            return false;
        }
    }
    else
        DropActive = false;
    return InteractableObject::OnDropObject(obj);
}

engine::Routine Flower::Cutting()
{
    co_await engine::WaitForSeconds(3.166);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle", false);
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->PlayerInventory && ObjectToAdd)
        p->PlayerInventory->AddObjectToInventory(ObjectToAdd, false);
    // Comes last because it switches off the very object that runs this routine.
    GetGameObject()->SetActive(false);
}

void Flower::OnMouseClick()
{
    if (!GetGameObject()->ActiveInHierarchy() || _taken || !Active)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    const std::string girl = Current(p->GirlShell.Get());
    if (OnPlace())
    {
        // A burn already playing is left to finish: further clicks restart neither the gesture nor
        // the sound.
        if (girl != "Location_2-4 - flower burns")
        {
            Gesture("flower_burn");
            PlayClip(SoundHelper.Get(), "flower_touch");
        }
        return;
    }
    // No refusal on top of a jump, a turn or a refusal already playing.
    if (girl.find("jump") != std::string::npos || girl == "05 - turn_around" || girl == "16 - emotion: decline" ||
        Current(p->CubeHeadShell.Get()) == "19 - emotion: decline")
        return;
    Gesture("false");
}

} // namespace location2
