/*
 * Carries the player between two walk maps by playing a timed sequence, then writing the new map,
 * edge, position and orientation by hand. A use picks the direction from the player's current map.
 * The drive methods start the ride and at once move the elevator's own state through PlaceAt,
 * while the Arrive routine moves the player once the sequence length has passed. While _start is
 * true a drive only places the elevator without a ride, which is how Start sets it up.
 */
#include "locations/location2/Elevator.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Elevator, "InteractableObjects.Location2.Elevator")
{
    builder.Field("AnimatorDoorPart", &Elevator::AnimatorDoorPart).DontSave();
    builder.Field("AnimatorAnotherPart", &Elevator::AnimatorAnotherPart).DontSave();
    builder.Field("MapUp", &Elevator::MapUp).DontSave();
    builder.Field("MapDown", &Elevator::MapDown).DontSave();
    builder.Field("EdgeToSetUp", &Elevator::EdgeToSetUp).DontSave();
    builder.Field("EdgeToSetDown", &Elevator::EdgeToSetDown).DontSave();
    builder.Field("EdgeTToSetUp", &Elevator::EdgeTToSetUp).DontSave();
    builder.Field("EdgeTToSetDown", &Elevator::EdgeTToSetDown).DontSave();
    builder.Field("VerticeToSetUp", &Elevator::VerticeToSetUp).DontSave();
    builder.Field("VerticeToSetDown", &Elevator::VerticeToSetDown).DontSave();
    builder.Field("RightOrientedUp", &Elevator::RightOrientedUp).DontSave();
    builder.Field("RightOrientedDown", &Elevator::RightOrientedDown).DontSave();
    builder.Field("Director", &Elevator::Director).DontSave();
    builder.Field("DownUpGirl", &Elevator::DownUpGirl).DontSave();
    builder.Field("UpDownGirl", &Elevator::UpDownGirl).DontSave();
    builder.Field("DownUpCube", &Elevator::DownUpCube).DontSave();
    builder.Field("UpDownCube", &Elevator::UpDownCube).DontSave();
    builder.Field("CollidersTop", &Elevator::CollidersTop).DontSave();
    builder.Field("CollidersBottom", &Elevator::CollidersBottom).DontSave();
    builder.Field("TopCollider", &Elevator::TopCollider).DontSave();
    builder.Field("BottomCollider", &Elevator::BottomCollider).DontSave();
    builder.Field("ActiveOnStart", &Elevator::ActiveOnStart).DontSave();
    // Not saved, so each load begins with the first placement still due, and CheckoutSave can
    // restore the elevator without playing a ride.
    builder.Private("_start", &Elevator::_start).DontSave();
    builder.Field("IsOnBottom", &Elevator::IsOnBottom);
    builder.Field("Activated", &Elevator::Activated);
    builder.Field("SoundHelper", &Elevator::SoundHelper).DontSave();
    builder.Field("FromStartCube", &Elevator::FromStartCube).DontSave();
    builder.Field("FromStartGirl", &Elevator::FromStartGirl).DontSave();
    builder.Method("Activate", &Elevator::Activate);
}

namespace
{
// A missing player counts as not the cube, so callers fall back to the girl's sequence and sounds.
bool IsCube(const PlayerCharacter* p) { return p && p->CurrentPlayerState() == PlayerState::CubeHead; }

void Enable(const engine::Handle<engine::Collider2D>& c, bool on)
{
    if (engine::Collider2D* collider = c.Get())
        collider->SetEnabled(on);
}
} // namespace

void Elevator::SetColliders(const engine::Array<engine::Handle<engine::Collider2D>>& colliders, bool active)
{
    for (const auto& c : colliders)
        Enable(c, active);
}

void Elevator::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void Elevator::Start()
{
    // An elevator that is not yet activated does not reach PlaceAt, so this is what turns the
    // upper set off until then.
    SetColliders(CollidersTop, false);
    InteractableObject::Start();
    // The order matters: with ActiveOnStart, Activate uses up _start here and CheckoutSave then
    // only poses the door. The door listener is attached last, so it is not yet in place when the
    // setup starts its tracks.
    if (ActiveOnStart)
        Activate();
    CheckoutSave();
    ListenStart(AnimatorDoorPart.Get(), this, &Elevator::OnDoorStart);
}

void Elevator::OnDoorStart(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // This is a substring test with "up" tried first, so "up" and "open_up" both give the sound
    // "up".
    const std::string& name = entry->AnimationName();
    if (name.find("up") != std::string::npos)
        Sound("up");
    else if (name.find("down") != std::string::npos)
        Sound("down");
}

void Elevator::Activate()
{
    Activated = true;
    Play(AnimatorDoorPart.Get(), "open_down", false);
    Play(AnimatorAnotherPart.Get(), "open_down", false);
    Sound("open_down");
    // IsOnBottom says on which side to settle, so the elevator keeps the side it was given. If it
    // has not been placed yet, the drive goes straight to PlaceAt and nobody rides.
    if (IsOnBottom)
        DriveToBottom();
    else
        DriveToTop();
}

// Returns the sequence length, which Arrive then waits out. With no asset that is 0, yet the
// player is still put into the cutscene state. ForceSteps stays on until Arrive clears it, so a
// call to Ride has to be followed by Arrive.
float Elevator::Ride(const std::shared_ptr<engine::SequenceAsset>& asset)
{
    const float duration = asset ? static_cast<float>(asset->duration()) : 0.0f;
    if (engine::PlayableDirector* d = Director.Get(); d && asset)
        d->SetSequence(asset);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->ForceSteps = true;
        p->SetCutsceneState(duration, true);
    }
    if (engine::PlayableDirector* d = Director.Get(); d && asset)
        d->Play();
    return duration;
}

// Runs when a ride begins, not when it ends, so the colliders and the connected edge already
// belong to the destination while the player is still travelling. The two sides are set as
// opposites: with bottom true, BottomCollider and CollidersBottom go on, TopCollider and
// CollidersTop go off. Clearing _start makes every later drive a real ride.
void Elevator::PlaceAt(bool bottom)
{
    _start = false;
    Enable(TopCollider, !bottom);
    Enable(BottomCollider, bottom);
    ConnectedToEdge = bottom ? EdgeToSetDown : EdgeToSetUp;
    EdgeT = bottom ? EdgeTToSetDown : EdgeTToSetUp;
    SetColliders(CollidersTop, !bottom);
    SetColliders(CollidersBottom, bottom);
}

void Elevator::DriveToBottom()
{
    // Written before the ride, so a save made on the way records the destination.
    IsOnBottom = true;
    if (!_start)
    {
        const bool cube = IsCube(PlayerCharacter::Instance());
        const float duration = Ride(cube ? UpDownCube : UpDownGirl);
        Sound(cube ? "enter_top_cube" : "enter_top_girl");
        StartRoutine("Arrive", Arrive(true, duration));
    }
    PlaceAt(true);
}

void Elevator::DriveToTop()
{
    IsOnBottom = false;
    if (!_start)
    {
        const bool cube = IsCube(PlayerCharacter::Instance());
        const float duration = Ride(cube ? DownUpCube : DownUpGirl);
        // On the way up the entering sound has one of two sources. With the FromStart flag of the
        // current form set it is played here, as the ride begins; otherwise OnBodyStart plays it
        // when the "enter bot" body animation starts.
        if (!cube && FromStartGirl)
            Sound("enter_bottom_girl");
        else if (cube && FromStartCube)
            Sound("enter_bottom_cube");
        StartRoutine("Arrive", Arrive(false, duration));
    }
    PlaceAt(false);
}

// Hands the player over to the destination map after the wait. The map's edge, vertex and t have
// to agree with the point taken from the edge's line, or the next walk would start somewhere other
// than where the figure stands. The map, edge and player are checked separately, so a missing edge
// still leaves the new map and orientation applied.
engine::Routine Elevator::Arrive(bool bottom, float duration)
{
    co_await engine::WaitForSeconds(duration);
    VerticeMovementMap* map = bottom ? MapDown.Get() : MapUp.Get();
    Edge* edge = bottom ? EdgeToSetDown.Get() : EdgeToSetUp.Get();
    const float t = bottom ? EdgeTToSetDown : EdgeTToSetUp;
    if (InputController* input = InputController::Instance(); input && map)
        input->CurrentMap = map;
    if (map)
    {
        if (edge)
            map->CurrentPlayerEdge = edge->EdgeI;
        map->CurrentPlayerVertice = bottom ? VerticeToSetDown : VerticeToSetUp;
        map->PlayerCurrentT = t;
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p)
    {
        engine::Transform* tr = p->GetTransform();
        if (edge && edge->Line)
            tr->SetPosition(edge->Line->GetPoint(t));
        // The absolute value makes the result independent of the current sign: a y of 1 or -1
        // becomes 1 below and -1 above. ScaleStandart receives the same vector, so the stored
        // scale matches the shown one.
        engine::Vector3 s = tr->localScale();
        // Upright below, upside down above.
        s.y = bottom ? std::fabs(s.y) : -std::fabs(s.y);
        tr->SetLocalScale(s);
        p->ScaleStandart = s;
        p->RightOriented = bottom ? RightOrientedDown : RightOrientedUp;
    }
    if (engine::PlayableDirector* d = Director.Get())
        d->Stop();
    if (p)
    {
        p->CanSwitch = true;
        // Only the lower arrival clears Around and sets a target, which is the same edge point the
        // player was just moved to.
        if (bottom)
        {
            p->Around = false;
            if (edge)
                p->SetTarget(edge->EdgeI, t);
        }
        p->ForceSteps = false;
    }
    StopListeningBody();
}

void Elevator::OnMouseClick()
{
    // Copied on each click because Activate changes Activated alone and leaves Active as it was.
    Active = Activated;
    InteractableObject::OnMouseClick();
}

void Elevator::OnUse()
{
    InputController* input = InputController::Instance();
    // The player's map decides the direction, not IsOnBottom, so the ride leads away from where
    // the player stands. Without an input controller or MapDown it goes down.
    if (input && MapDown && input->CurrentMap.Get() == MapDown.Get())
        DriveToTop();
    else
        DriveToBottom();
    // Any earlier subscription has to end first, since its token is about to be overwritten and
    // could not be removed afterwards.
    StopListeningBody();
    _listened = CharacterUtils::GetCurrentAnimator();
    _bodyToken = ListenStart(_listened.Get(), this, &Elevator::OnBodyStart);
    InteractableObject::OnUse();
}

void Elevator::StopListeningBody()
{
    // Uses the remembered animator rather than the current one, so the token goes back to the
    // skeleton that issued it. A token of 0 means there is no subscription.
    StopListeningStart(_listened.Get(), _bodyToken);
    _bodyToken = 0;
    _listened = nullptr;
}

void Elevator::OnBodyStart(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    const bool cube = IsCube(PlayerCharacter::Instance());
    const bool fromStart = cube ? FromStartCube : FromStartGirl;
    auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    if (has("enter top"))
    {
        if (!fromStart)
            Sound(cube ? "enter_top_cube" : "enter_top_girl");
    }
    else if (has("enter bot"))
    {
        if (!fromStart)
            Sound(cube ? "enter_bottom_cube" : "enter_bottom_girl");
    }
    else if (has("exit top"))
        Sound(cube ? "exit_top_cube" : "exit_top_girl");
    else if (has("exit bot"))
        Sound(cube ? "exit_bottom_cube" : "exit_bottom_girl");
}

// Brings the elevator back to its saved side. With ActiveOnStart the drive is skipped, because
// Activate has already placed it and cleared _start, so a second drive would play a ride.
void Elevator::CheckoutSave()
{
    if (!ActiveOnStart)
    {
        if (!Activated)
            return;
        if (IsOnBottom)
            DriveToBottom();
        else
            DriveToTop();
    }
    if (!Activated)
        return;
    // The door rests on different clips in the two setups: "down" or "up" when active from the
    // start, "open_down" or "open_up" when activated later.
    if (ActiveOnStart)
        ShowLastFrame(AnimatorDoorPart.Get(), IsOnBottom ? "down" : "up");
    else
    {
        ShowLastFrame(AnimatorDoorPart.Get(), IsOnBottom ? "open_down" : "open_up");
        Play(AnimatorAnotherPart.Get(), "open_up", false);
    }
}

} // namespace location2
