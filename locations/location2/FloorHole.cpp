/*
 * Drops the player to another map when they step over an uncovered hole, and lets a carried object
 * be laid over it. Update watches the player's place on the edge and starts WaitForFall, which
 * switches the map and starts Falling to move the figure. Separately, OnUse starts WaitForSet,
 * which hangs the laid object under DeckHoldPlace; Covered only looks for a child there. _falling
 * blocks a second fall until the first has ended.
 */
#include "locations/location2/FloorHole.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "locations/location2/Deck.h"
#include "locations/location2/Room.h"
#include "locations/location2/RoomsController.h"
#include "persistence/services/AchievementsBase.h"

namespace location2
{

ENGINE_DEFINE_CLASS(FloorHole, "InteractableObjects.Location2.FloorHole")
{
    builder.Field("Director", &FloorHole::Director).DontSave();
    builder.Field("RoomsController", &FloorHole::RoomsController).DontSave();
    builder.Field("RoomToSet", &FloorHole::RoomToSet).DontSave();
    builder.Field("MapToCheck", &FloorHole::MapToCheck).DontSave();
    builder.Field("EdgeToCheck", &FloorHole::EdgeToCheck);
    builder.Field("MinEdgeT", &FloorHole::MinEdgeT);
    builder.Field("MaxEdgeT", &FloorHole::MaxEdgeT);
    builder.Field("DeckHoldPlace", &FloorHole::DeckHoldPlace).DontSave();
    builder.Field("HandObjectPlaceLightup", &FloorHole::HandObjectPlaceLightup).DontSave();
    builder.Field("MapToSetOnFall", &FloorHole::MapToSetOnFall).DontSave();
    builder.Field("EdgeToSetOnFall", &FloorHole::EdgeToSetOnFall);
    builder.Field("EdgeTtoSetOnFall", &FloorHole::EdgeTtoSetOnFall);
    builder.Field("VerticeToSetOnFall", &FloorHole::VerticeToSetOnFall);
    builder.Field("Deck", &FloorHole::Deck).DontSave();
    builder.Field("FallStartPos", &FloorHole::FallStartPos).DontSave();
    builder.Field("FallEndPos", &FloorHole::FallEndPos).DontSave();
    builder.Field("FallTime", &FloorHole::FallTime);
    builder.Field("FallWait", &FloorHole::FallWait);
    builder.Field("RoomsToDisable", &FloorHole::RoomsToDisable);
    builder.Field("SoundHelper", &FloorHole::SoundHelper).DontSave();
    builder.Private("_falling", &FloorHole::_falling);
}

namespace
{
bool IsCube(const PlayerCharacter* p) { return p && p->CurrentPlayerState() == PlayerState::CubeHead; }
// 0 when the player stands to the right of `t`, so the walk ends at the near end.
float NearEnd(const PlayerCharacter* p, const engine::Transform* t)
{
    // A player at x 5 and a hole at x 3 give 0. Equal positions, or a missing player or transform,
    // give 1.
    return p && t && p->GetTransform()->position().x > t->position().x ? 0.0f : 1.0f;
}
} // namespace

void FloorHole::Start()
{
    InteractableObject::Start();
    // A save taken mid-fall would otherwise keep the hole switched off for good; the fall itself
    // does not survive the load.
    _falling = false;
}

void FloorHole::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void FloorHole::OnMouseOn()
{
    if (Usable)
        _mouseOn = true;
}

void FloorHole::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Only a player carrying something is sent to the hole itself, to the end on their own side.
    // With empty hands Active is false and the click goes to the base class.
    Active = p && p->ObjectInHands;
    if (Active)
    {
        EdgeT = NearEnd(p, GetTransform());
        p->SetTarget(this, true);
        return;
    }
    InteractableObject::OnMouseClick();
}

void FloorHole::OnUse()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The handle is passed along because ObjectInHands will be empty by the time the routine needs
    // to know what was carried.
    if (p && p->ObjectInHands)
        StartRoutine("WaitForSet", WaitForSet(p->ObjectInHands));
}

engine::Routine FloorHole::WaitForSet(engine::Handle<InventoryOnFloorObject> carried)
{
    // A missing player counts as empty hands, so the wait cannot go on without one.
    auto emptyHands = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return !p || !p->ObjectInHands;
    };
    while (!emptyHands())
        co_await engine::WaitForEndOfFrame();
    InventoryOnFloorObject* o = carried.Get();
    // Only what was put down on this hole's own place covers it; an object set down elsewhere (or
    // taken away by a fall) stays where it went.
    if (!o || !HandObjectPlaceLightup || o->ConnectedToPlace.Get() != HandObjectPlaceLightup.Get())
        co_return;
    engine::Transform* t = o->GetTransform();
    // Becoming a child of DeckHoldPlace is what closes the hole. The local position and rotation
    // are then reset, with z at -0.01 to keep the object slightly off the holder's plane.
    t->SetParent(DeckHoldPlace.Get(), false);
    t->SetLocalPosition({0.0f, 0.0f, -0.01f});
    t->SetLocalRotation(engine::Quaternion::Identity());
    o->ConnectedToEdge = ConnectedToEdge;
}

// Any child counts, whatever it is, so DeckHoldPlace must have none of its own in the scene. A
// hole without a holder is never covered.
bool FloorHole::Covered() const { return DeckHoldPlace && DeckHoldPlace->childCount() > 0; }

void FloorHole::Update()
{
    InteractableObject::Update();
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = MapToCheck.Get();
    // The player stays inside the range for the whole delay before the drop, so without the
    // _falling test this would start a new fall on every frame.
    if (input && map && input->CurrentMap.Get() == map && map->CurrentPlayerEdge == EdgeToCheck && !Covered() &&
        OverHole(map->PlayerCurrentT, MinEdgeT, MaxEdgeT) && !_falling)
    {
        _falling = true;
        if (location2::RoomsController* rooms = RoomsController.Get())
            rooms->SwitchRooms(RoomToSet.Get(), false, true);
        StartRoutine("WaitForFall", WaitForFall());
    }
    // Refreshed every frame, so the end of the edge used for the placement follows the side the
    // player is on.
    if (::HandObjectPlaceLightup* place = HandObjectPlaceLightup.Get())
        place->EdgeT = NearEnd(PlayerCharacter::Instance(), place->GetTransform());
}

engine::Routine FloorHole::PlaySounds()
{
    const bool cube = IsCube(PlayerCharacter::Instance());
    Sound(cube ? "fall_1_cube" : "fall_1_girl");
    // The same delays as in WaitForFall, 0.5 for the cube and 1.0 for the girl, so the second
    // sound comes as the player is moved. Change both together.
    co_await engine::WaitForSeconds(cube ? 0.5 : 1.0);
    Sound(cube ? "fall_2_cube" : "fall_2_girl");
}

// After the delay, moves the player to the start of the fall and makes the landing map current
// with its own edge, t and vertex. The figure is still up in the air at this point; Falling brings
// it down to match.
engine::Routine FloorHole::WaitForFall()
{
    StartRoutine("PlaySounds", PlaySounds());
    co_await engine::WaitForSeconds(IsCube(PlayerCharacter::Instance()) ? 0.5 : 1.0);
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p)
    {
        p->SetTransition(Transition::PlayerAnimating);
        if (FallStartPos)
            p->GetTransform()->SetPosition(FallStartPos->position());
    }
    VerticeMovementMap* landing = MapToSetOnFall.Get();
    if (InputController* input = InputController::Instance(); input && landing)
        input->CurrentMap = landing;
    if (landing)
    {
        landing->PlayerCurrentT = EdgeTtoSetOnFall;
        landing->CurrentPlayerEdge = EdgeToSetOnFall;
        landing->CurrentPlayerVertice = VerticeToSetOnFall;
    }
    // Done on every fall, whether or not the player was holding the board.
    if (location2::Deck* board = Deck.Get())
        board->Reset();
    if (p)
    {
        // Emptying the hands also ends the loop of a WaitForSet still running, whose check of the
        // place then decides what happens to the object.
        p->ObjectInHands = nullptr;
        p->SetTarget(EdgeToSetOnFall, EdgeTtoSetOnFall);
        p->AnimationCall.Invoke("fall", true, 0.0f);
    }
    if (AchievementsBase* a = AchievementsBase::Instance())
        a->UnlockAchievement(AchievementsBase::AchievementsEnum::FELL_FROM_TOP_TO_BOTTOM_L2);
    if (location2::RoomsController* rooms = RoomsController.Get())
        for (int i : RoomsToDisable)
            rooms->DisableRoom(i);
    StartRoutine("Falling", Falling());
}

// Moves the figure in a straight line over FallTime seconds, after a pause of FallWait. With
// FallTime 2, half a second in is a quarter of the way; a last step reaching 2.1 is clamped to 1,
// so it does not overshoot.
engine::Routine FloorHole::Falling()
{
    co_await engine::WaitForSeconds(FallWait);
    float t = 0.0f;
    const engine::Vector3 from = FallStartPos ? FallStartPos->position() : engine::Vector3{};
    const engine::Vector3 to = FallEndPos ? FallEndPos->position() : from;
    while (t < FallTime)
    {
        t += engine::Time::deltaTime();
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->GetTransform()->SetPosition(engine::Vector3::Lerp(from, to, FallTime > 0.0f ? std::min(t / FallTime, 1.0f) : 1.0f));
        co_await engine::NextFrame();
    }
    // Sets the exact end point, also when FallTime is 0 or less and the loop never ran. Without
    // FallEndPos this is the starting point.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->GetTransform()->SetPosition(to);
    _falling = false;
}

} // namespace location2
