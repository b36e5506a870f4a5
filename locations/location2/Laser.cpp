/*
 * Makes each tube button one choice in a group where picking one releases the others. OnUse
 * signals the player and starts Select, which waits for the press animation, hands LaserI to the
 * mole machine, activates this button and deactivates those in OtherLasers. An active button has
 * its collider off and stays where it is, while Update keeps an inactive one at the place set for
 * the current form.
 */
#include "locations/location2/Laser.h"

#include <string>

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/MoleHole.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Laser, "InteractableObjects.Location2.Laser")
{
    builder.Field("MoleHole", &Laser::MoleHole).DontSave();
    builder.Field("LaserI", &Laser::LaserI).DontSave();
    builder.Field("OtherLasers", &Laser::OtherLasers).DontSave();
    builder.Field("GirlPosition", &Laser::GirlPosition).DontSave();
    builder.Field("GirlColliderOffset", &Laser::GirlColliderOffset).DontSave();
    builder.Field("CubePosition", &Laser::CubePosition).DontSave();
    builder.Field("CubeColliderOffset", &Laser::CubeColliderOffset).DontSave();
    builder.Field("WaitGirl", &Laser::WaitGirl).DontSave();
    builder.Field("WaitCube", &Laser::WaitCube).DontSave();
    builder.Field("WayAnimator", &Laser::WayAnimator).DontSave();
    builder.Private("_active", &Laser::_active);
}

void Laser::Start()
{
    InteractableObject::Start();
    _collider = GetGameObject()->GetComponent<engine::Collider2D>();
    // Both branches run the full switch, so the collider agrees with the flag restored from a
    // save.
    if (_active)
        Activate();
    else
        Deactivate();
    // Only the first button waits for the intro, so its end is handled once and not by every
    // button.
    if (LaserI == 1)
        _wayListener = ListenComplete(WayAnimator.Get(), this, &Laser::OnWayComplete);
}

void Laser::OnWayComplete(engine::TrackEntry* entry)
{
    if (!entry || entry->AnimationName() != "cut_scene_intro")
        return;
    Play(WayAnimator.Get(), "button_" + std::to_string(LaserI), false);
    // The intro is needed only once; after this the clip's later completions are not heard here.
    StopListening(WayAnimator.Get(), _wayListener);
    _wayListener = 0;
    if (location2::MoleHole* hole = MoleHole.Get())
        Play(hole->AnimatorMachine.Get(), "01 - idle", true);
}

void Laser::Update()
{
    InteractableObject::Update();
    if (_active)
        return;
    const bool cube = PlayerIsCube();
    GetTransform()->SetPosition(cube ? CubePosition : GirlPosition);
    if (engine::Collider2D* c = _collider.Get())
        c->SetOffset(cube ? CubeColliderOffset : GirlColliderOffset);
}

void Laser::Activate()
{
    if (engine::Collider2D* c = _collider.Get())
        c->SetEnabled(false);
    _active = true;
    Play(WayAnimator.Get(), "button_" + std::to_string(LaserI), false);
}

void Laser::Deactivate()
{
    if (engine::Collider2D* c = _collider.Get())
        c->SetEnabled(true);
    _active = false;
}

void Laser::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Laser::OnUse()
{
    // With LaserI 2 the girl's press sends "tube_2" and plays "button_2_girl". The base OnUse is
    // held back until Select has finished.
    BroadcastToPlayer("tube_" + std::to_string(LaserI));
    StartRoutine(Select());
}

engine::Routine Laser::CubeSound()
{
    co_await engine::WaitForSeconds(0.5);
    if (location2::MoleHole* hole = MoleHole.Get())
        PlayClip(hole->SoundHelper.Get(), "button_" + std::to_string(LaserI) + "_cube");
}

engine::Routine Laser::Select()
{
    // The form is read once before the wait, so the sound and the waiting time belong to the same
    // form even if it changes meanwhile.
    const bool cube = PlayerIsCube();
    if (cube)
        StartRoutine(CubeSound());
    else if (location2::MoleHole* hole = MoleHole.Get())
        PlayClip(hole->SoundHelper.Get(), "button_" + std::to_string(LaserI) + "_girl");
    co_await engine::WaitForSeconds(cube ? WaitCube : WaitGirl);
    if (location2::MoleHole* hole = MoleHole.Get())
        hole->SetButton(LaserI);
    Activate();
    // Each button must list all the others but not itself: one left out would stay active too, and
    // its own entry would undo the Activate above.
    for (const engine::Handle<Laser>& other : OtherLasers)
        if (Laser* l = other.Get())
            l->Deactivate();
    InteractableObject::OnUse();
}

} // namespace location2
