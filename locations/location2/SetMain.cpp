/*
 * Stores the stop each slider settles on, compares the three with the solution and, on a match,
 * locks the sliders and starts a camera ride. The ride switches to another room, flies to a fixed
 * position, starts the fireplace, then takes room and camera back. Input is blocked from before
 * the first flight until after the second.
 */
#include "locations/location2/SetMain.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Fireplace.h"
#include "locations/location2/Players.h"
#include "locations/location2/Room.h"
#include "locations/location2/RoomsController.h"
#include "locations/location2/SetMainButton.h"

namespace location2
{

ENGINE_DEFINE_CLASS(SetMain, "InteractableObjects.Location2.SetMain")
{
    builder.Field("RoomToShow", &SetMain::RoomToShow).DontSave();
    builder.Field("RoomsController", &SetMain::RoomsController).DontSave();
    builder.Field("Sets", &SetMain::Sets).DontSave();
    builder.Field("Camera", &SetMain::Camera).DontSave();
    builder.Field("Fireplace", &SetMain::Fireplace).DontSave();
    builder.Field("TargetCameraPosition", &SetMain::TargetCameraPosition).DontSave();
    builder.Field("CameraCurve", &SetMain::CameraCurve).DontSave();
    builder.Field("CameraFlyTime", &SetMain::CameraFlyTime).DontSave();
    builder.Field("SoundHelper", &SetMain::SoundHelper).DontSave();
    builder.Private("_first", &SetMain::_first);
    builder.Private("_second", &SetMain::_second);
    builder.Private("_third", &SetMain::_third);
}

void SetMain::Lock()
{
    for (const auto& h : Buttons)
        if (SetMainButton* b = h.Get())
            b->Usable = false;
}

void SetMain::Start()
{
    if (Solved())
        Lock();
}

// Must run before ButtonWasSet stores the new stop, since the old one tells the direction: 1
// reached from 0 plays cabinet_1, 1 reached from 2 plays cabinet_3. Stops 2 and 0 have one sound
// each, wherever the slider came from.
void SetMain::PlaySound(int current, int index)
{
    const int previous = index == 0 ? _first : index == 1 ? _second : _third;
    const char* sound = current == 1 && previous == 0   ? "cabinet_1"
                        : current == 2                  ? "cabinet_2"
                        : current == 1 && previous == 2 ? "cabinet_3"
                        : current == 0                  ? "cabinet_4"
                                                        : nullptr;
    if (sound)
        PlayClip(SoundHelper.Get(), sound);
}

void SetMain::ButtonWasSet(int inI, int inJ)
{
    if (inJ == 2)
        _third = inI;
    else if (inJ == 1)
        _second = inI;
    else if (inJ == 0)
        _first = inI;
    if (!Solved())
        return;
    StartRoutine("Ride", Ride());
    Lock();
    // The locked sliders ignore their pointer-up, so the drag flag has to be cleared here or it
    // would stay set.
    if (InputController* input = InputController::Instance())
        input->Dragging = false;
}

// Each step waits first and then adds that frame's time, so the last ratio can pass 1: with a fly
// time of 1 and frames of 0.3 it goes 0.3, 0.6, 0.9, 1.2. A fly time of zero skips the loop and
// leaves the camera where it is.
engine::Routine SetMain::Fly(engine::Vector3 from, engine::Vector3 to)
{
    for (float t = 0.0f; t < CameraFlyTime;)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        if (engine::Camera* c = Camera.Get())
            c->GetTransform()->SetPosition(engine::Vector3::Lerp(from, to, CameraCurve.Evaluate(t / CameraFlyTime)));
    }
}

engine::Routine SetMain::Ride()
{
    engine::Camera* camera = Camera.Get();
    const engine::Vector3 from = camera ? camera->GetTransform()->position() : engine::Vector3();
    location2::RoomsController* rooms = RoomsController.Get();
    // Read before the switch, so that the ride can return to the room that was active when it
    // began.
    engine::Handle<Room> previous = rooms ? rooms->CurrentlyActiveRoom : engine::Handle<Room>();
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
    if (rooms)
        rooms->SwitchRooms(RoomToShow.Get(), false, false);
    co_await Fly(from, TargetCameraPosition);
    if (location2::Fireplace* f = Fireplace.Get())
        f->StartAnim();
    co_await engine::WaitForSeconds(3.5);
    // Resolved again through the handle, because the object could be gone after the waits.
    if (location2::RoomsController* r = RoomsController.Get())
        r->SwitchRooms(previous.Get(), false, false);
    co_await Fly(TargetCameraPosition, from);
    if (InputController* input = InputController::Instance())
        input->Blocked = false;
}

} // namespace location2
