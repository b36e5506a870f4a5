/*
 * Keeps track of the current and previous room and moves camera, darkening, colliders and sound
 * from one to the other. Start restores the pair from the save helper; later SwitchRooms changes
 * the pair and the save at once, and the Switch routine blends the picture over SwitchTime. The
 * one material has two sets of values: the plain names serve the current room and those ending in
 * 2 the previous one. Each room's CurrentA follows its blend value, so a later switch can start
 * from it.
 */
#include "locations/location2/RoomsController.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "locations/location2/Room.h"
#include "locations/location2/SaveHelper21.h"

namespace location2
{

ENGINE_DEFINE_CLASS(RoomsController, "InteractableObjects.Location2.RoomsController")
{
    builder.Field("CurrentlyActiveRoom", &RoomsController::CurrentlyActiveRoom).DontSave();
    builder.Field("PreviousActiveRoom", &RoomsController::PreviousActiveRoom).DontSave();
    builder.Field("Rooms", &RoomsController::Rooms).DontSave();
    builder.Field("SwitchTime", &RoomsController::SwitchTime).DontSave();
    builder.Field("DarkeningMaterial", &RoomsController::DarkeningMaterial).DontSave();
    builder.Private("_lastSwitchedTime", &RoomsController::_lastSwitchedTime).DontSave();
    builder.Field("SaveHelper", &RoomsController::SaveHelper).DontSave();
    builder.Method("DisableRoom", &RoomsController::DisableRoom);
    builder.Method("DarkenPrevious", &RoomsController::DarkenPrevious);
}

namespace
{

const char* RoomName(const Room* r) { return r ? r->GetGameObject()->Name().c_str() : ""; }

// Fades each clip of the room's sound player to the volume `to` gives it.
template <class F>
void FadeRoomSounds(Room* room, F to)
{
    SoundHelperObject* s = room ? room->Sounds() : nullptr;
    if (!s)
        return;
    for (const std::string& name : s->AudioClipToRelativeDictionary.dictionary().Keys())
        s->SetRelativeVolume(name, to(name), 1.0f);
}

} // namespace

int RoomsController::IndexOf(const Room* room) const
{
    for (size_t i = 0; i < Rooms.Length(); ++i)
        if (Rooms[i].Get() == room)
            return static_cast<int>(i);
    // SwitchRooms relies on this negative result to leave the saved CurrentRoom alone for a room
    // outside the list.
    return -1;
}

// Needs at least six entries before it reads index 5, so a shorter list gives false.
bool RoomsController::IsSixthRoom(const Room* room) const
{
    return room && Rooms.Length() > 5 && Rooms[5].Get() == room;
}

void RoomsController::SetFloat(const char* name, float value)
{
    if (DarkeningMaterial)
        DarkeningMaterial->SetFloat(name, value);
}

void RoomsController::SetMaterial(Room* room, bool first)
{
    if (!room || !DarkeningMaterial)
        return;
    // A room without a sprite sets a null texture, so the slot does not keep the picture of the
    // room that used it before.
    DarkeningMaterial->SetTexture(first ? "_RemoveTex" : "_RemoveTex2",
                                  room->DarkenSprite ? room->DarkenSprite->texture() : nullptr);
    DarkeningMaterial->SetVector(first ? "_Offset" : "_Offset2", {room->DarkenOffset.x, room->DarkenOffset.y, 0.0f, 0.0f});
    DarkeningMaterial->SetVector(first ? "_Sizing" : "_Sizing2", {room->DarkenSizing.x, room->DarkenSizing.y, 0.0f, 0.0f});
}

void RoomsController::Start() { CheckoutSave(); }

void RoomsController::CheckoutSave()
{
    if (SaveHelper21* save = SaveHelper.Get())
    {
        // An index outside the list is ignored, and the room already held in the field stays.
        if (save->CurrentRoom >= 0 && save->CurrentRoom < static_cast<int>(Rooms.Length()))
            CurrentlyActiveRoom = Rooms[static_cast<size_t>(save->CurrentRoom)];
        if (save->LastRoom >= 0 && save->LastRoom < static_cast<int>(Rooms.Length()))
            PreviousActiveRoom = Rooms[static_cast<size_t>(save->LastRoom)];
    }
    Room* current = CurrentlyActiveRoom.Get();
    Room* previous = PreviousActiveRoom.Get();
    SetMaterial(current, true);
    if (current)
    {
        current->EnableColliders(true);
        current->CurrentA = 0.0f;
    }
    // The previous room is restored at 0.5, the level a switch leaves it at when it is not hidden;
    // with no previous room the second slot is set to 0.
    if (previous)
    {
        SetMaterial(previous, false);
        previous->CurrentA = 0.5f;
        SetFloat("_RemoveValue2", 0.5f);
    }
    else
        SetFloat("_RemoveValue2", 0.0f);
    SetFloat("_RemoveValue", 1.0f);
    if (IsSixthRoom(current))
        if (InputController* input = InputController::Instance())
            input->CheckForTURNBug = true;
    // All rooms but the current one are faded to silence, the previous one included.
    for (const auto& r : Rooms)
        if (r.Get() && r.Get() != current)
            FadeRoomSounds(r.Get(), [](const std::string&) { return 0.0f; });
}

void RoomsController::SwitchRooms(Room* room, bool cam, bool hidePrevious)
{
    engine::Log::Info(std::string(RoomName(CurrentlyActiveRoom.Get())) + " switch rooms " + RoomName(room));
    float now = engine::Time::time();
    // Requests closer together than SwitchTime are dropped, so one blend is not cut into by the
    // next. With SwitchTime at 1 and a switch at 10.0, a request at 10.4 is refused and one at
    // 11.0 passes. Refused requests still appear in the log, which is written first.
    if (now - _lastSwitchedTime < SwitchTime)
        return;
    _lastSwitchedTime = now;
    // The old room must be copied before CurrentlyActiveRoom is overwritten below; the saved
    // indices follow the same order.
    PreviousActiveRoom = CurrentlyActiveRoom;
    SaveHelper21* save = SaveHelper.Get();
    if (save)
        save->LastRoom = save->CurrentRoom;
    CurrentlyActiveRoom = room;
    if (InputController* input = InputController::Instance())
        input->CheckForTURNBug = IsSixthRoom(room);
    if (int index = IndexOf(room); save && index >= 0)
        save->CurrentRoom = index;
    StartRoutine("Switch", Switch(cam, hidePrevious));
}

engine::Routine RoomsController::Switch(bool cam, bool hidePrevious)
{
    // Local copies keep this blend on its own two rooms even if the controller's fields change
    // while it runs.
    engine::Handle<Room> current = CurrentlyActiveRoom;
    engine::Handle<Room> previous = PreviousActiveRoom;
    float t = 0.0f;
    // The new room brightens from where it was left, not from zero: a room at 0.5 is at 0.75
    // halfway through the blend and at 1 at its end.
    float a0 = current ? current->CurrentA : 0.0f;
    engine::Camera* camera = engine::Camera::main();
    engine::Vector3 start = camera ? camera->GetTransform()->position() : engine::Vector3{};
    SetMaterial(current.Get(), true);
    SetMaterial(previous.Get(), false);
    // Clicks change over at the start of the blend: the old room's objects go off before the new
    // room's come on, so a collider listed in both ends up enabled.
    if (previous)
        previous->EnableColliders(false);
    if (current)
        current->EnableColliders(true);
    FadeRoomSounds(previous.Get(), [](const std::string&) { return 0.0f; });
    // Clips return to the volumes the room stored in SoundVolumes, and a clip with no entry there
    // goes to 1.
    if (Room* r = current.Get())
        FadeRoomSounds(r, [r](const std::string& name) {
            const float* v = r->SoundVolumes.Find(name);
            return v ? *v : 1.0f;
        });
    // The previous room fades from 1 to this value: halfway it stands at 0.75 if it stays half
    // lit, or at 0.5 if it is to be hidden.
    const float previousEnd = hidePrevious ? 0.0f : 0.5f;
    while (t < SwitchTime)
    {
        t += engine::Time::deltaTime();
        // Limiting k to 1 makes the last step land exactly on the end values although t usually
        // overshoots SwitchTime.
        float k = SwitchTime > 0.0f ? std::min(t / SwitchTime, 1.0f) : 1.0f;
        if (cam && current)
            if (engine::Camera* c = engine::Camera::main())
                c->GetTransform()->SetPosition(engine::Vector3::Lerp(start, current->CameraPosition, k));
        float a = a0 + (1.0f - a0) * k;
        SetFloat("_RemoveValue", a);
        if (current)
            current->CurrentA = a;
        float b = 1.0f + (previousEnd - 1.0f) * k;
        SetFloat("_RemoveValue2", b);
        if (previous)
            previous->CurrentA = b;
        co_await engine::WaitForEndOfFrame();
    }
}

void RoomsController::DarkenPrevious(bool wait) { StartRoutine("DarkenPrevious", Darken(wait)); }

engine::Routine RoomsController::Darken(bool wait)
{
    if (wait)
        co_await engine::WaitForSeconds(SwitchTime);
    // Read after the optional wait, so a switch made in the meantime decides which room is
    // treated.
    engine::Handle<Room> previous = PreviousActiveRoom;
    if (!previous)
        co_return;
    SetMaterial(previous.Get(), false);
    float t = 0.0f;
    while (t < SwitchTime)
    {
        t += engine::Time::deltaTime();
        float k = SwitchTime > 0.0f ? std::min(t / SwitchTime, 1.0f) : 1.0f;
        // From 0 up to half lit.
        float a = 0.5f * k;
        SetFloat("_RemoveValue2", a);
        // The handle is tested on each pass because the room can disappear between frames.
        if (previous)
            previous->CurrentA = a;
        co_await engine::WaitForEndOfFrame();
    }
}

// Turns off only the room's colliders; its sound, its picture and the current and previous rooms
// stay as they are. A bad index or an empty slot is logged and then ignored.
void RoomsController::DisableRoom(int index)
{
    engine::Log::Info(" disabling room " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(Rooms.Length()) || !Rooms[static_cast<size_t>(index)])
        return;
    for (const auto& c : Rooms[static_cast<size_t>(index)]->ConnectedObjectsColliders)
        if (engine::Collider2D* collider = c.Get())
        {
            collider->SetEnabled(false);
            engine::Log::Info(collider->GetGameObject()->Name());
        }
}

} // namespace location2
