/*
 * Plays a knocking reaction while the door is shut and opens it for good through Activate. The
 * saved _opened flag may be set ahead of the opening by FastActivate, and Start repeats Activate
 * whenever the flag was loaded as true.
 */
#include "locations/location2/FirstWindowDoor.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(FirstWindowDoor, "InteractableObjects.Location2.FirstWindowDoor")
{
    builder.Field("Animator", &FirstWindowDoor::Animator).DontSave();
    builder.Field("ToSetActive", &FirstWindowDoor::ToSetActive).DontSave();
    builder.Field("SoundHelper", &FirstWindowDoor::SoundHelper).DontSave();
    builder.Private("_opened", &FirstWindowDoor::_opened);
    // Both are registered by name, so renaming them here breaks whatever calls them through
    // reflection.
    builder.Method("Activate", &FirstWindowDoor::Activate);
    builder.Method("FastActivate", &FirstWindowDoor::FastActivate);
}

void FirstWindowDoor::Start()
{
    InteractableObject::Start();
    if (_opened)
        Activate();
}

void FirstWindowDoor::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void FirstWindowDoor::OnUse()
{
    // Also covers the time between FastActivate and Activate, when the flag is set but the
    // collider has not been switched off yet.
    if (_opened)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    p->AnimationCall.Invoke("knocking_first", true, 0.0f);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(p->CurrentPlayerState() == PlayerState::CubeHead ? "knock_door_cube" : "knock_door_girl");
}

// Does not return early when _opened is set, because both Start and a preceding FastActivate reach
// it with the flag already true.
void FirstWindowDoor::Activate()
{
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
    if (engine::GameObject* o = ToSetActive.Get())
        o->SetActive(true);
    Play(Animator.Get(), "open small", false);
    _opened = true;
}

} // namespace location2
