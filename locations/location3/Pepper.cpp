/*
 * Lets the player take the pepper while she stands on the right place of the hop chain, and
 * answers other clicks with a "too_far" gesture. Hover and click are ignored while she is on top
 * of the trampoline. OnUse blocks input, starts the animations and leaves the rest to two
 * listeners on the player's body: one hides the pepper in mid-grab, the other unblocks input and
 * hands over the item.
 */
#include "locations/location3/Pepper.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerStates.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/AnMovementMainObject.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/JunkHeap.h"
#include "locations/location3/Trampoline.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Pepper, "InteractableObjects.Location3.Pepper")
{
    builder.Field("ConnectedToObject", &Pepper::ConnectedToObject);
    builder.Field("ObjectToAdd", &Pepper::ObjectToAdd);
    builder.Field("Heap", &Pepper::Heap);
    builder.Field("Trampoline", &Pepper::Trampoline);
    builder.Field("Animator", &Pepper::Animator);
    builder.Field("SoundHelper", &Pepper::SoundHelper).DontSave();
}

// A missing trampoline counts as the player not being on top, so the pepper then stays clickable.
bool Pepper::GirlOnTop() const
{
    const Location3::Trampoline* t = Trampoline.Get();
    return t && t->PlayerOnTop;
}

void Pepper::OnMouseOn()
{
    if (!GirlOnTop())
        InteractableObject::OnMouseOn();
}

void Pepper::OnMouseClick()
{
    if (GirlOnTop())
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    AnMovementMainObject* chain = ConnectedToObject.Get();
    // Being in the object-moving state is not enough: the object she moves on must be this very
    // chain.
    const bool onChain = p && chain && p->CurrentStateID() == StateID::PlayerObjectMove && p->playerObjectMovingState &&
                         p->playerObjectMovingState->ObjectToMoveOn.Get() == chain;
    // Goes straight to OnUse without the base click handling. At place 3, for example, the click
    // falls through to "too_far".
    if (onChain && chain->CurrentlyOnPlace == kTakePlace)
    {
        Active = true;
        OnUse();
        return;
    }
    Active = false;
    Call("too_far", true);
}

void Pepper::OnUse()
{
    Call("take_pepper", false);
    // The block lasts until the Complete listener below sees the "take_pepper" animation finish on
    // the body.
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    Play(Animator.Get(), 0, "girl grab", false);
    Sound(SoundHelper.Get(), "take_pepper");
    // The pepper disappears at the animation's grab event rather than at the click, and the
    // listener removes itself so this happens once.
    _grab.Listen(Body(), SkeletonListener::Kind::Event, this,
                 [](Pepper& pepper, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                     if (!ev || ev->Name() != "grab_thing_podmena" || !pepper._grab.Active())
                         return;
                     pepper._grab.Remove();
                     pepper.GetGameObject()->SetActive(false);
                     if (JunkHeap* heap = pepper.Heap.Get())
                         heap->HidePepper();
                 });
    // The body can complete other animations too, so the name is compared with the dictionary's
    // entry for "take_pepper" before input is released and the item added.
    _taken.Listen(Body(), SkeletonListener::Kind::Complete, this,
                  [](Pepper& pepper, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                      if (!e || !pepper._taken.Active() ||
                          e->AnimationName() != CharacterUtils::GetValueFromDictionary("take_pepper"))
                          return;
                      if (InputController* input = InputController::Instance())
                          input->GlobalBlocked = false;
                      pepper._taken.Remove();
                      PlayerCharacter* p = PlayerCharacter::Instance();
                      if (p && p->PlayerInventory && pepper.ObjectToAdd)
                          p->PlayerInventory->AddObjectToInventory(pepper.ObjectToAdd, false);
                  });
    InteractableObject::OnUse();
}

} // namespace InteractableObjects::Location3
