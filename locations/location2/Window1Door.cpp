/*
 * Plays a knock and then opens the door for good. OnUse starts the knock, turns the collider off,
 * launches the Knock routine and sets _opened; a second later the routine shows ToSetActive and
 * plays the opening. When the saved flag is already set, Start goes through CheckoutSave, which
 * puts the door straight into its open state.
 */
#include "locations/location2/Window1Door.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Window1Door, "InteractableObjects.Location2.Window1Door")
{
    builder.Field("Animator", &Window1Door::Animator).DontSave();
    builder.Field("ToSetActive", &Window1Door::ToSetActive).DontSave();
    builder.Field("SoundHelper", &Window1Door::SoundHelper).DontSave();
    builder.Private("_opened", &Window1Door::_opened);
}

namespace
{
void DisableOwnCollider(engine::GameObject* o)
{
    if (auto* c = o->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
}
} // namespace

void Window1Door::Start()
{
    CheckoutSave();
    InteractableObject::Start();
}

void Window1Door::CheckoutSave()
{
    if (!_opened)
        return;
    DisableOwnCollider(GetGameObject());
    if (engine::GameObject* o = ToSetActive.Get())
        o->SetActive(true);
    // A restored door shows the end of the opening instead of playing it again, and makes no
    // sound.
    ShowLastFrame(Animator.Get(), "animation");
}

void Window1Door::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Window1Door::OnUse()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->AnimationCall.Invoke("knocking_2", true, 0.0f);
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent(p->CurrentPlayerState() == PlayerState::CubeHead ? "knock" : "knock2");
    }
    InteractableObject::OnUse();
    // Done before the routine's wait, so the collider is already off during the second in which
    // the door still looks shut.
    DisableOwnCollider(GetGameObject());
    StartRoutine("Knock", Knock());
    // Set without waiting for the routine, so a state saved during that second restores as an open
    // door.
    _opened = true;
}

engine::Routine Window1Door::Knock()
{
    co_await engine::WaitForSeconds(1.0);
    if (engine::GameObject* o = ToSetActive.Get())
        o->SetActive(true);
    Play(Animator.Get(), "animation", false);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("door");
}

} // namespace location2
