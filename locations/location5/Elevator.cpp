// The lift of the animals puzzle: platform, buttons and operator.

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "locations/location5/Calls.h"
#include "locations/location5/ElevatorWithPal.h"
#include "locations/location5/ElevatorWithPalButton.h"
#include "locations/location5/Lifter.h"
#include "persistence/save/SaveLoadMenu.h"

namespace InteractableObjects::Location5
{

// Drives a platform over three floors, counted 0 at the top to 2 at the bottom, together with its
// two buttons and its operator. A button's use goes to HandleClick, which starts a one-shot ride
// animation and sets the global block; when that animation completes, OnComplete moves the floor
// number by one and FloorChange puts the walk state and buttons on the new floor. The floor number
// is shared by everything here, since it indexes the maps, edges, positions and animation names.
// The operator switches the buttons on once he has the handle and loops a working animation until
// the platform's skeleton event stops him.
ENGINE_DEFINE_CLASS(ElevatorWithPal, "InteractableObjects.Location5.ElevatorWithPal")
{
    builder.Field("Animator", &ElevatorWithPal::Animator).DontSave();
    builder.Field("Lifter", &ElevatorWithPal::Lifter).DontSave();
    builder.Field("ParentOnLift", &ElevatorWithPal::ParentOnLift).DontSave();
    builder.Field("Moving", &ElevatorWithPal::Moving).DontSave();
    builder.Field("EatStarted", &ElevatorWithPal::EatStarted).DontSave();
    builder.Field("UpButton", &ElevatorWithPal::UpButton).DontSave();
    builder.Field("DownButton", &ElevatorWithPal::DownButton).DontSave();
    // Only the floor and the rider flag lack DontSave in this class; Start rebuilds pose, buttons
    // and parenting from them.
    builder.Private("_currentPosition", &ElevatorWithPal::_currentPosition);
    builder.Field("VerticeMaps", &ElevatorWithPal::VerticeMaps).DontSave();
    builder.Field("EdgesToSet", &ElevatorWithPal::EdgesToSet).DontSave();
    builder.Field("EdgesTToSet", &ElevatorWithPal::EdgesTToSet).DontSave();
    builder.Field("VerticeToSet", &ElevatorWithPal::VerticeToSet).DontSave();
    builder.Field("DownAnimations", &ElevatorWithPal::DownAnimations).DontSave();
    builder.Field("UpAnimations", &ElevatorWithPal::UpAnimations).DontSave();
    builder.Private("_playerOnLift", &ElevatorWithPal::_playerOnLift);
}

ENGINE_DEFINE_CLASS(ElevatorWithPalButton, "InteractableObjects.Location5.ElevatorWithPalButton")
{
    builder.Field("Direction", &ElevatorWithPalButton::Direction);
    builder.Field("ElevatorWithPal", &ElevatorWithPalButton::ElevatorWithPal).DontSave();
}

ENGINE_DEFINE_CLASS(Lifter, "InteractableObjects.Location5.Lifter")
{
    builder.Field("Animator", &Lifter::Animator).DontSave();
    builder.Field("Elevator", &Lifter::Elevator).DontSave();
    builder.Field("Bubble", &Lifter::Bubble).DontSave();
    builder.Field("CubeBubble", &Lifter::CubeBubble).DontSave();
    builder.Private("_hasHandle", &Lifter::_hasHandle);
}

namespace
{

// The player's local position on the platform.
const engine::Vector3 kOnLift{-0.07f, -3.675f, 1.1f};

engine::Transform* PlayerTransform()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p ? p->GetTransform() : nullptr;
}

} // namespace

// ---- ElevatorWithPal ----

VerticeMovementMap* ElevatorWithPal::MapAt(int floor) const
{
    const auto i = static_cast<size_t>(floor);
    // A negative floor becomes a huge index in the cast, which is harmless because the sign is
    // tested first. A floor past the end of the array gives null, so callers have to test the
    // result.
    return floor >= 0 && i < VerticeMaps.Length() ? VerticeMaps[i].Get() : nullptr;
}

Edge* ElevatorWithPal::EdgeAt(int floor) const
{
    const auto i = static_cast<size_t>(floor);
    return floor >= 0 && i < EdgesToSet.Length() ? EdgesToSet[i].Get() : nullptr;
}

float ElevatorWithPal::TAt(int floor) const
{
    const auto i = static_cast<size_t>(floor);
    return floor >= 0 && i < EdgesTToSet.Length() ? EdgesTToSet[i] : 0.0f;
}

void ElevatorWithPal::Start()
{
    // The floor is checked against 0 to 2 before it indexes the arrays below.
    _currentPosition = CheckedIndex(*this, "_currentPosition", _currentPosition, 0, 2, 0);
    Play(Animator.Get(), 1, "idle", true);
    // The pose at a floor is the end of the downward ride that arrives there: floor 2 takes
    // DownAnimations[1]. Floor 0 has no such ride and needs none.
    if (_currentPosition != 0)
        PlayAtEnd(Animator.Get(), 0, NameAt(DownAnimations, _currentPosition - 1), 0.0f);
    // Only the buttons are placed, so the player's walk state is not moved to the platform on
    // load.
    FloorChange(true);
    if (_playerOnLift)
        if (engine::Transform* t = PlayerTransform(); t && ParentOnLift)
        {
            // The parent has to be set first, because the local position that follows is measured
            // from it.
            t->SetParent(ParentOnLift.Get(), true);
            t->SetLocalPosition(kOnLift);
        }
    OnEveryComplete(Animator.Get(), this, &ElevatorWithPal::OnComplete);
    UntilEvent<ElevatorWithPal>(Animator.Get(), this,
                                [](ElevatorWithPal& e, engine::TrackEntry* t, const engine::SkeletonEvent& ev) {
                                    e.OnEvent(t, ev);
                                    // False keeps the listener registered, as the event is needed
                                    // on each ride.
                                    return false;
                                });
}

void ElevatorWithPal::Activate()
{
    SetObjectActive(UpButton, true);
    SetObjectActive(DownButton, true);
}

// Starts a ride of one floor. The floor number stays that of the floor being left until OnComplete
// sees the animation end.
void ElevatorWithPal::HandleClick(ElevatorDirection direction)
{
    const int p = _currentPosition;
    if ((direction == ElevatorDirection::Down && p == 2) || (direction == ElevatorDirection::Up && p == 0))
        return;
    // Both arrays are indexed by the floor being left: going down from 0 plays DownAnimations[0],
    // going up from 1 plays UpAnimations[1]. The clip must not loop, as its completion ends the
    // ride.
    Play(Animator.Get(), 0, NameAt(direction == ElevatorDirection::Down ? DownAnimations : UpAnimations, p), false);
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        player->ClearTargets();
    if (Location5::Lifter* l = Lifter.Get())
        l->StartMove(direction == ElevatorDirection::Up);
    GlobalBlock(true);
    Moving = true;
}

// Works out each frame whether the player stands on the platform spot, and parents or detaches him
// to match. During a ride neither the floor number nor the walk state changes, so a rider stays
// parented.
void ElevatorWithPal::Update()
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = MapAt(_currentPosition);
    const Edge* spot = EdgeAt(_currentPosition);
    // The exact float comparison can hold because FloorChange writes the same TAt value into
    // PlayerCurrentT. A player slightly beside the spot does not count as riding.
    const bool on = input && map && spot && input->CurrentMap.Get() == map && map->CurrentPlayerEdge == spot->EdgeI &&
                    map->PlayerCurrentT == TAt(_currentPosition);
    _playerOnLift = on;
    engine::Transform* t = PlayerTransform();
    if (!t)
        return;
    // Off the spot the player loses whatever parent he has, so a parent given to him elsewhere
    // does not survive this update.
    if (on && ParentOnLift)
    {
        if (t->parent() != ParentOnLift.Get())
            t->SetParent(ParentOnLift.Get(), true);
    }
    else if (t->parent())
        t->SetParent(nullptr, true);
}

void ElevatorWithPal::OnComplete(engine::TrackEntry* entry)
{
    // While EatStarted is set, finished animations no longer change the floor.
    if (EatStarted)
        return;
    const std::string& name = entry->AnimationName();
    const int p = _currentPosition;
    // Only the ride that leaves the current floor counts. On floor 1, DownAnimations[1] leads to 2
    // and UpAnimations[1] to 0; other names, such as the looping idle, are ignored.
    if (p < 2 && name == NameAt(DownAnimations, p))
        _currentPosition = p + 1;
    else if (p > 0 && name == NameAt(UpAnimations, p))
        _currentPosition = p - 1;
    else
        return;
    Moving = false;
    FloorChange(false);
}

void ElevatorWithPal::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name() == "lifter_stop")
        if (Location5::Lifter* l = Lifter.Get())
            l->StopMove();
}

void ElevatorWithPal::FloorChange(bool buttonsOnly)
{
    const int p = _currentPosition;
    if (!buttonsOnly)
    {
        // Releases the block that HandleClick set for the ride.
        GlobalBlock(false);
        if (VerticeMovementMap* map = MapAt(p))
        {
            // Map, edge, position and vertice change together, so the next Update finds the player
            // on the new floor's spot and keeps him parented.
            if (InputController* input = InputController::Instance())
                input->CurrentMap = map;
            if (const Edge* spot = EdgeAt(p))
                map->CurrentPlayerEdge = spot->EdgeI;
            map->PlayerCurrentT = TAt(p);
            map->CurrentPlayerVertice = static_cast<size_t>(p) < VerticeToSet.Length() ? VerticeToSet[static_cast<size_t>(p)] : 0;
        }
    }
    for (ElevatorWithPalButton* b : {UpButton.Get(), DownButton.Get()})
        if (b)
        {
            // The buttons follow the platform, so that they refer to the spot on the floor where
            // it now stands.
            b->ConnectedToEdge = EdgeAt(p);
            b->EdgeT = TAt(p);
        }
}

void ElevatorWithPal::Reset(engine::Transform* place)
{
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (engine::Transform* t = PlayerTransform())
    {
        // Detached before being placed, so that the platform no longer carries him.
        t->SetParent(nullptr, true);
        if (place)
            t->SetPosition(place->position() - engine::Vector3{0.0f, 0.0f, 1.0f});
        t->SetRotation(engine::Quaternion::Identity());
        // The facing flag and the sign of the x scale must change together: a scale of -1 becomes
        // 1 along with the flag.
        if (player && !player->RightOriented)
        {
            player->RightOriented = true;
            engine::Vector3 s = t->localScale();
            s.x = -s.x;
            t->SetLocalScale(s);
        }
    }
    _playerOnLift = false;
    Moving = false;
    EatStarted = false;
    GlobalBlock(false);
    if (Location5::Lifter* l = Lifter.Get())
        l->StopMove();
    // UpAnimations[1] is the ride from floor 1 to floor 0, so its end shows the platform at the
    // top.
    PlayAtEnd(Animator.Get(), 0, NameAt(UpAnimations, 1), 0.0f);
    _currentPosition = 0;
    if (VerticeMovementMap* map = MapAt(0))
    {
        if (InputController* input = InputController::Instance())
            input->CurrentMap = map;
        // The player starts at the beginning of edge 0, not at the platform spot from EdgesToSet.
        map->CurrentPlayerEdge = 0;
        map->PlayerCurrentT = 0.0f;
        map->CurrentPlayerVertice = 0;
    }
    // True is needed here, since a full floor change would overwrite the walk state just set.
    FloorChange(true);
    if (player)
        player->SetTransition(Transition::PlayerIdle);
}

// ---- ElevatorWithPalButton ----

void ElevatorWithPalButton::OnMouseOn()
{
    Active = PlayerIn(StateID::PlayerIdle);
    InteractableObject::OnMouseOn();
}

void ElevatorWithPalButton::OnMouseClick()
{
    // Tested again at the click, because the player may have left the idle state since the pointer
    // came over the button.
    Active = PlayerIn(StateID::PlayerIdle);
    InteractableObject::OnMouseClick();
}

void ElevatorWithPalButton::OnUse()
{
    if (Location5::ElevatorWithPal* e = ElevatorWithPal.Get())
        e->HandleClick(Direction);
}

// ---- Lifter ----

void Lifter::Start()
{
    InteractableObject::Start();
    // With the handle already given, the buttons must be switched on again here, since
    // OnDropReached does not run after a load.
    if (_hasHandle)
    {
        if (ElevatorWithPal* e = Elevator.Get())
            e->Activate();
        Play(Animator.Get(), 0, "05 - idle_active", true);
    }
    else
        Play(Animator.Get(), 0, "01 - idle", false);
    OnEveryComplete(Animator.Get(), this, &Lifter::OnComplete);
}

void Lifter::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // Draws of 0 to 29 pick the first idle, the others the second. Neither loops, so each
    // completion leads to a new draw.
    if (StartsWith(name, "01") || StartsWith(name, "02"))
        Play(Animator.Get(), 0, engine::Random::Range(0, 100) < 30 ? "01 - idle" : "02 - idle_diverse", false);
    else if (StartsWith(name, "04"))
        Play(Animator.Get(), 0, "05 - idle_active", true, 0.6f);
}

// Loops for the whole ride, whatever its length; StopMove ends it on the platform's "lifter_stop"
// event.
void Lifter::StartMove(bool up) { Play(Animator.Get(), 0, up ? "06 - going_up" : "06 - going_down", true, 0.0f); }

void Lifter::StopMove() { Play(Animator.Get(), 0, "05 - idle_active", true, 0.4f); }

bool Lifter::OnDropObject(InventoryObjectRef obj)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The drop is accepted only for the handle, and not while the player holds something in hand.
    DropActive = obj && obj->Key == "Handle" && !(p && p->ObjectInHands);
    return InteractableObject::OnDropObject(obj);
}

void Lifter::OnDropReached(InventoryObjectRef obj)
{
    // The flag is set and the item destroyed before the checkpoint below, so the save already has
    // the handle handed over.
    _hasHandle = true;
    if (obj)
        obj->Destroy();
    if (ElevatorWithPal* e = Elevator.Get())
        e->Activate();
    if (SaveLoadMenu* m = SaveLoadMenu::Instance())
        m->CheckPointSave();
    Play(Animator.Get(), 0, "04 - getting_handle", false, 0.0f);
    BodyKey("handle_give", true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        Sound((IsCube() ? p->CubeSoundObject : p->GirlSoundObject).Get(), "handle_give");
}

void Lifter::OnUse()
{
    if (_hasHandle)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The girl gets the big bubble, which needs nothing more here; the cube talks through a normal
    // bubble and a player state.
    if (!IsCube())
    {
        if (SpeechBubbleBig* b = Bubble.Get())
            b->GetGameObject()->SetActive(true);
        return;
    }
    SpeechBubble* bubble = CubeBubble.Get();
    if (!p || !bubble)
        return;
    // The bubble is assigned before the change to the talking state at the end, and a pending walk
    // target is dropped before it too.
    p->CurrentSpeechBubble = bubble;
    auto token = std::make_shared<engine::Event<>::Token>(0);
    engine::Handle<SpeechBubble> handle(bubble);
    *token = bubble->OnGoingToEnd.Add([handle, token] {
        if (SpeechBubble* b = handle.Get())
            b->OnGoingToEnd.Remove(*token);
    });
    bubble->GetGameObject()->SetActive(true);
    p->DropPendingTarget();
    p->SetTransition(Transition::PlayerTalking);
}

} // namespace InteractableObjects::Location5
