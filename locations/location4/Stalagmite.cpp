/*
 * Turns one use of the stalagmite into a lasting change, held in the saved _broken flag. OnUse
 * plays the drilling, sets the flag, and calls ClearTheWay and TakeCheckpoint; Start calls the
 * same ClearTheWay when the flag was loaded as set, so both routes open the same ways.
 */
#include "locations/location4/Stalagmite.h"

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

ENGINE_DEFINE_CLASS(Stalagmite, "InteractableObjects.Location4.Stalagmite")
{
    builder.Field("soundHelper", &Stalagmite::soundHelper).DontSave();
    builder.Field("StoneFromPresent", &Stalagmite::StoneFromPresent).DontSave();
    builder.Field("StoneFromFuture", &Stalagmite::StoneFromFuture).DontSave();
    builder.Field("GoToWindow2", &Stalagmite::GoToWindow2).DontSave();
    builder.Field("GoToWindow3", &Stalagmite::GoToWindow3).DontSave();
    builder.Field("Animator", &Stalagmite::Animator).DontSave();
    builder.Field("AnimatorSt", &Stalagmite::AnimatorSt).DontSave();
    builder.Field("SaveH1", &Stalagmite::SaveH1).DontSave();
    builder.Field("SaveH2", &Stalagmite::SaveH2).DontSave();
    builder.Private("_broken", &Stalagmite::_broken);
}

void Stalagmite::Start()
{
    InteractableObject::Start();
    if (Animator && StoneFromPresent)
        Play(Animator.Get(), "idle", true);
    if (!_broken)
        return;
    // Replaces the idle started above on the same track. Which character drilled isn't saved, so
    // the cube's last frame stands for both.
    JumpToEnd(Animator.Get(), "drill_cube");
    ClearTheWay();
    if (AnimatorSt)
        AnimatorSt->GetGameObject()->SetActive(false);
}

// Shared by Start and OnUse; a change made here affects the live scene and the loaded one alike.
void Stalagmite::ClearTheWay()
{
    for (const auto& h : {SaveH1, SaveH2})
        if (h)
            h->Active = true;
    SetActive(StoneFromPresent.Get(), false);
    SetActive(StoneFromFuture.Get(), false);
    SetActive(GoToWindow2.Get(), true);
    SetActive(GoToWindow3.Get(), true);
}

void Stalagmite::OnMouseClick()
{
    // Set before the base class handles the click, so a broken stalagmite is no longer active.
    Active = !_broken;
    InteractableObject::OnMouseClick();
}

void Stalagmite::OnUse()
{
    if (!_broken)
    {
        const bool cube = IsCube();
        if (cube && Animator)
        {
            // The drilling cube is drawn in front of the stone.
            engine::Transform* t = Animator->GetTransform();
            engine::Vector3 forward = t->TransformDirection({0.0f, 0.0f, 1.0f});
            // Moves the skeleton two units against its own forward axis, in world space.
            t->SetPosition(t->position() - forward * 2.0f);
        }
        const char* drill = cube ? "drill_cube" : "drill_girl";
        Play(Animator.Get(), drill, false);
        Sound(soundHelper.Get(), drill);
        Broadcast("drill");
        // The flag and the cleared way come before the checkpoint below, and none of them waits
        // for the drilling clip to end.
        _broken = true;
        ClearTheWay();
        if (AnimatorSt)
            AnimatorSt->GetGameObject()->SetActive(true);
        TakeCheckpoint();
    }
    InteractableObject::OnUse();
}

} // namespace location4
