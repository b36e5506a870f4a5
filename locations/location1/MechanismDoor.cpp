/*
 * Connects a door's skeleton, its collider and the player's reactions to clicks. Start subscribes
 * to the skeleton's completion event, which switches the collider off, and CloseDoor switches it
 * off too before running the animation backwards. Clicks are passed on to the player and never
 * move the door.
 */
#include "locations/location1/MechanismDoor.h"

#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(MechanismDoor, "InteractableObjects.Location1.MechanismDoor")
{
    builder.Private("_t", &MechanismDoor::_t);
    builder.Field("Animator", &MechanismDoor::Animator).DontSave();
    builder.Method("CloseDoor", &MechanismDoor::CloseDoor);
}

void MechanismDoor::Start()
{
    InteractableObjectMini::Start();
    // The door stops reacting once its opening has played.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // The callback holds a handle instead of a raw pointer, so it does nothing if the door is
        // gone when the event fires. It ignores the track entry, so the end of any animation
        // counts.
        engine::Handle<MechanismDoor> self(this);
        a->GetAnimationState()->OnComplete.Add([self](engine::TrackEntry*) {
            if (MechanismDoor* d = self.Get())
                d->DisableCollider();
        });
    }
}

void MechanismDoor::DisableCollider()
{
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
}

void MechanismDoor::OnMouseOn()
{
    if (Usable)
        _mouseOn = true;
}

void MechanismDoor::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // A walking player is redirected here while the door is inactive. Otherwise an idle player
    // thinks, with more than a second between reactions: after one at 12.0 s, a click at 12.8 s is
    // ignored and one at 13.1 s works.
    if (!Active && p->CurrentStateID() == StateID::PlayerMove)
        p->SetTarget(this, false);
    else if (engine::Time::time() - _t > 1.0f && p->CurrentStateID() == StateID::PlayerIdle)
    {
        _t = engine::Time::time();
        p->AnimationCall.Invoke("thinking", false, 0.0f);
    }
}

void MechanismDoor::CloseDoor()
{
    DisableCollider();
    engine::SkeletonAnimation* a = Animator.Get();
    if (!a)
        return;
    // A negative time scale plays backwards, so the current entry is first placed at 2.5 s to have
    // something to rewind. If track 0 is empty, just the time scale changes.
    a->TimeScale = -1.0f;
    if (a->GetAnimationState())
        if (engine::TrackEntry* e = a->GetAnimationState()->GetCurrent(0))
            e->SetTrackTime(2.5f);
}

} // namespace location1
