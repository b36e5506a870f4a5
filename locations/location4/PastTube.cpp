/*
 * Handles a repair that happens once. A click is passed on as active only while Fixed is false;
 * OnUse then plays the repair for the player's current form, tells the rest of the scene and
 * saves. After a load, Start shows the result from the saved flag, without repeating the sound or
 * the broadcast.
 */
#include "locations/location4/PastTube.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/SaveHelperTime.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(PastTube, "InteractableObjects.Location4.PastTube")
{
    builder.Field("soundHelper", &PastTube::soundHelper).DontSave();
    builder.Field("Animator", &PastTube::Animator).DontSave();
    builder.Field("Egg", &PastTube::Egg).DontSave();
    builder.Field("Magpie", &PastTube::Magpie).DontSave();
    builder.Field("SaveH1", &PastTube::SaveH1).DontSave();
    builder.Field("SaveH2", &PastTube::SaveH2).DontSave();
    builder.Field("Fixed", &PastTube::Fixed);
}

void PastTube::Start()
{
    InteractableObject::Start();
    if (!Fixed)
        return;
    SetActive(Egg.Get(), true);
    SetActive(Magpie.Get(), true);
    // Whichever form mended it, the mended look is the girl's last frame.
    JumpToEnd(Animator.Get(), "girl fix");
}

void PastTube::OnMouseClick()
{
    // Set before the base call, so the base handles the click with the current state.
    Active = !Fixed;
    InteractableObject::OnMouseClick();
}

void PastTube::OnUse()
{
    const char* fix = IsCube() ? "cube fix" : "girl fix";
    Play(Animator.Get(), fix, false);
    Sound(soundHelper.Get(), fix);
    Broadcast("fixtube");
    for (const auto& h : {SaveH1, SaveH2})
        if (h)
            h->Active2 = true;
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
    Fixed = true;
    SetActive(Egg.Get(), true);
    SetActive(Magpie.Get(), true);
    InteractableObject::OnUse();
    // Comes last, so the checkpoint is taken with Fixed set and the egg and magpie already
    // switched on.
    TakeCheckpoint();
}

} // namespace location4
