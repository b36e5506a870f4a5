// The gear mill: the mill itself, its gear place and two gear boards, and the gear minigame.

#include <cmath>
#include <limits>

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/Gear.h"
#include "locations/location1_double_prime/GearBoard.h"
#include "locations/location1_double_prime/GearGame.h"
#include "locations/location1_double_prime/GearPlace.h"
#include "locations/location1_double_prime/GearRotator.h"
#include "locations/location1_double_prime/MillController.h"
#include "locations/location1_double_prime/Plate.h"

namespace location1pp
{

// Carries a solved gear puzzle through to the crushing of the mill. Pressing or dropping a Gear
// makes GearGame work out again which gears turn, starting from the driving one; when all of them
// turn, the panel closes and its GearBoard is marked as solved. The board then asks GearPlace to
// check both boards, which sets axles turning or, with both solved, jams them and tells
// MillController to crush and free the plate. Solved, _placed and _crushed hold the progress, and
// each Start shows the matching state without replaying the way there.
ENGINE_DEFINE_CLASS(MillController, "Location1__.MillController")
{
    builder.Field("ForwardAnimator", &MillController::ForwardAnimator).DontSave();
    builder.Field("BackAnimator", &MillController::BackAnimator).DontSave();
    builder.Field("VirusAnimator", &MillController::VirusAnimator).DontSave();
    builder.Field("Plate", &MillController::Plate).DontSave();
    builder.Field("SoundHelper", &MillController::SoundHelper).DontSave();
    builder.Private("_crushed", &MillController::_crushed);
}

// Solved is the one piece of progress kept here; GearPlace reads it directly from both boards.
ENGINE_DEFINE_CLASS(GearBoard, "Location1__.GearBoard")
{
    builder.Field("Animator", &GearBoard::Animator).DontSave();
    builder.Field("Minigame", &GearBoard::Minigame).DontSave();
    builder.Field("GearPlace", &GearBoard::GearPlace).DontSave();
    builder.Field("OpenedAnimation", &GearBoard::OpenedAnimation).DontSave();
    builder.Field("ClosedAnimation", &GearBoard::ClosedAnimation).DontSave();
    builder.Field("Solved", &GearBoard::Solved);
}

ENGINE_DEFINE_CLASS(GearPlace, "Location1__.GearPlace")
{
    builder.Field("soundHelper", &GearPlace::soundHelper).DontSave();
    builder.Field("Animator", &GearPlace::Animator).DontSave();
    builder.Field("Mill", &GearPlace::Mill).DontSave();
    builder.Field("LeftBoard", &GearPlace::LeftBoard).DontSave();
    builder.Field("RightBoard", &GearPlace::RightBoard).DontSave();
    builder.Field("ToSetActive", &GearPlace::ToSetActive).DontSave();
    builder.Private("_placed", &GearPlace::_placed);
}

ENGINE_DEFINE_CLASS(GearGame, "Location1__.GearMinigame.GearGame")
{
    builder.Field("AnimatorMove", &GearGame::AnimatorMove).DontSave();
    builder.Field("ToStartFrom", &GearGame::ToStartFrom);
    builder.Field("GearBoard", &GearGame::GearBoard).DontSave();
    builder.Field("Gears", &GearGame::Gears).DontSave();
    builder.Field("soundHelper", &GearGame::soundHelper).DontSave();
    builder.Private("_exit", &GearGame::_exit);
}

// The place a gear snaps back to is not stored; Start takes it from the scene again.
ENGINE_DEFINE_CLASS(Gear, "Location1__.GearMinigame.Gear")
{
    builder.Field("Radius", &Gear::Radius);
    builder.Field("RadiusForRotation", &Gear::RadiusForRotation);
    builder.Field("Movable", &Gear::Movable);
    builder.Field("AlwaysRotating", &Gear::AlwaysRotating);
    builder.Field("CurrentlyRotating", &Gear::CurrentlyRotating);
    builder.Field("Transform", &Gear::Transform).DontSave();
    builder.Field("RotatingSpeed", &Gear::RotatingSpeed);
    builder.Field("Processed", &Gear::Processed);
    builder.Field("GearGame", &Gear::GearGame).DontSave();
    builder.Field("Blocked", &Gear::Blocked);
    builder.Private("_clicked", &Gear::_clicked);
    builder.Private("_offset", &Gear::_offset).DontSave();
    builder.Private("_initialPosition", &Gear::_initialPosition).DontSave();
}

ENGINE_DEFINE_CLASS(GearRotator, "Location1__.GearRotator")
{
    builder.Field("RotationSpeed", &GearRotator::RotationSpeed);
}

namespace
{

// Only stops the object from being hit. Active is a separate flag, and an object without a
// collider is passed over.
void SetOwnCollider(engine::Component* c, bool on)
{
    if (engine::Collider2D* collider = c->GetGameObject()->GetComponent<engine::Collider2D>())
        collider->SetEnabled(on);
}

// Works from the current angle and the frame time, so the speed does not depend on the frame rate:
// 90 degrees per second over 0.02 seconds adds 1.8. A negative speed turns the other way.
void Spin(engine::Transform* t, float degreesPerSecond)
{
    if (!t)
        return;
    const engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, e.z + degreesPerSecond * engine::Time::deltaTime()});
}

} // namespace

// ---- MillController ----

void MillController::Start()
{
    // After a crush the plate has already gone, so it is hidden and the mill is put at the end of
    // its break, without sound or listeners.
    if (_crushed)
    {
        ShowOwner(Plate, false);
        for (engine::SkeletonAnimation* part : {ForwardAnimator.Get(), BackAnimator.Get(), VirusAnimator.Get()})
            AnimAtEnd(part, 0, "break");
        return;
    }
    SfxLoop(SoundHelper.Get(), "idle", true);
    Anim(ForwardAnimator.Get(), 0, "idle2", true);
    Anim(BackAnimator.Get(), 0, "idle2", true);
}

void MillController::Crush()
{
    SfxLoop(SoundHelper.Get(), "idle", false);
    Sfx(SoundHelper.Get(), "break");
    // Set before the animations run, so a save made while the mill is breaking loads as a crushed
    // mill.
    _crushed = true;
    if (location1pp::Plate* plate = Plate.Get())
        Anim(plate->Animator.Get(), 0, "suffer", true);
    Anim(VirusAnimator.Get(), 0, "break", false);
    Anim(ForwardAnimator.Get(), 0, "break", false, 0.6f);
    Anim(BackAnimator.Get(), 0, "break", false, 0.6f);
    // The plate suffers in a loop until the front part has finished breaking, and only then is
    // Free called. The name check keeps the end of another animation, such as the idle loop, from
    // freeing it early.
    OnCompleteUntil(ForwardAnimator.Get(), this, [this](engine::TrackEntry* e) {
        if (e->AnimationName() != "break")
            return false;
        if (location1pp::Plate* plate = Plate.Get())
            plate->Free();
        return true;
    });
    // Called at once, unlike Free, which waits for the end of the animation above.
    if (location1pp::Plate* plate = Plate.Get())
        plate->SetFree();
}

// ---- GearBoard ----

void GearBoard::Start()
{
    InteractableObject::Start();
    if (Solved)
    {
        Anim(Animator.Get(), 0, OpenedAnimation, true);
        // A solved board can't be opened again; without this a click would bring its panel back
        // after loading.
        SetOwnCollider(this, false);
    }
    else
        Anim(Animator.Get(), 0, ClosedAnimation, false);
}

void GearBoard::OnUse()
{
    Show(Minigame.Get(), true);
    InteractableObject::OnUse();
}

void GearBoard::OnSolved()
{
    BodyCall("win", true);
    // Must come before CheckSolved, which reads this flag to decide whether one side turns or the
    // whole mill jams.
    Solved = true;
    Active = false;
    if (location1pp::GearPlace* place = GearPlace.Get())
        place->CheckSolved();
    SetOwnCollider(this, false);
    Anim(Animator.Get(), 0, OpenedAnimation, true);
}

// ---- GearPlace ----

bool GearPlace::LeftSolved() const { return LeftBoard && LeftBoard->Solved; }
bool GearPlace::RightSolved() const { return RightBoard && RightBoard->Solved; }

void GearPlace::TurnLeft()
{
    // The left side uses tracks 0 and 1 and the right side 2 and 3, so the two can turn at the
    // same time without replacing each other.
    Anim(Animator.Get(), 1, "left_axle_ccw", true);
    Anim(Animator.Get(), 0, "left_gear_ccw", true);
}

void GearPlace::TurnRight()
{
    Anim(Animator.Get(), 2, "right_axle_cw", true);
    Anim(Animator.Get(), 3, "right_gear_cw", true);
}

void GearPlace::Start()
{
    InteractableObject::Start();
    // Both boards solved means the mill has jammed. Nothing else is playing after a load, so track
    // 0 will do here, while CheckSolved has to use track 4.
    if (LeftSolved() && RightSolved())
    {
        SetOwnCollider(this, false);
        AnimAtEnd(Animator.Get(), 0, "stuck");
        return;
    }
    if (LeftSolved())
        TurnLeft();
    // Track 2 also carries the right axle, so this still pose lasts until OnDropReached clears it
    // or TurnRight replaces it.
    if (!_placed)
        Anim(Animator.Get(), 2, "only left static", false);
    else if (RightSolved())
        TurnRight();
}

bool GearPlace::OnDropObject(InventoryObjectRef obj)
{
    // Set on each drop, so a wrong item or none also withdraws the permission left by an earlier
    // one. The base class handles the drop after that.
    DropActive = obj && obj->Key == "Gear";
    return InteractableObject::OnDropObject(obj);
}

void GearPlace::OnDropReached(InventoryObjectRef obj)
{
    if (InteractableObject* next = ToSetActive.Get())
        next->Active = true;
    // Set before the checkpoint below so that the checkpoint includes the placed gear and the
    // newly activated object.
    _placed = true;
    if (obj)
        obj->Destroy();
    SetOwnCollider(this, false);
    Checkpoint();
    BodyCall("gear", true);
    Sfx(soundHelper.Get(), IsCubeForm() ? "Gear_cube" : "Gear_girl");
    // The mill changes only when the character's animation reaches the moment of placing. Other
    // events are passed over, and the first match ends the wait.
    OnEventUntil(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (!Contains(e.Name(), "podmena") && !Contains(e.Name(), "cog"))
            return false;
        // Either way the still pose on track 2 goes: with the left board unsolved the track is
        // emptied, otherwise the right side starts turning on it.
        if (!LeftSolved())
            EmptyTrack(Animator.Get(), 2, 0.0f);
        else
            TurnRight();
        return true;
    });
}

void GearPlace::CheckSolved()
{
    const bool left = LeftSolved();
    const bool right = RightSolved();
    if (left && right)
    {
        // The turning loops on tracks 0 to 3 must end first, or they would go on moving parts
        // under the "stuck" animation on track 4.
        for (int track = 0; track < 4; ++track)
            EmptyTrack(Animator.Get(), track, 0.0f);
        Anim(Animator.Get(), 4, "stuck", false);
        if (MillController* mill = Mill.Get())
            mill->Crush();
        return;
    }
    // The left board drives the right side only through the placed gear. The right board turns
    // both sides without asking for it.
    if (left)
    {
        TurnLeft();
        if (_placed)
            TurnRight();
    }
    else if (right)
    {
        TurnLeft();
        TurnRight();
    }
}

// ---- GearGame ----

float GearGame::Distance(const Gear* a, const Gear* b)
{
    return engine::Vector2::Distance(a->Anchored(), b->Anchored());
}

void GearGame::OnEnable()
{
    SetPanelLocks(true);
    if (engine::Animator* move = AnimatorMove.Get())
        move->Play("Enable");
}

void GearGame::OnDisable()
{
    // Without an input controller the panel locks are not released, and _exit also stays as it
    // was.
    if (!InputController::Instance())
        return;
    // Lets the panel be closed again the next time it is opened; Close starts its routine only
    // while this is false.
    _exit = false;
    SetPanelLocks(false);
}

void GearGame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close(false);
}

void GearGame::ResetProcessed()
{
    for (size_t i = 0; i < Gears.Length(); ++i)
        if (Gear* g = Gears[i].Get())
            g->Processed = false;
}

Gear* GearGame::FindClosestUnprocessedGear(const Gear* gear) const
{
    Gear* best = nullptr;
    float bestGap = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < Gears.Length(); ++i)
    {
        Gear* g = Gears[i].Get();
        if (!g || g == gear || g->Processed || g->Blocked)
            continue;
        // Compares the space between the rims, not between the centres. For a gear of radius 20,
        // one of radius 60 at distance 100 leaves 20 and beats one of radius 10 at distance 70,
        // which leaves 40. Overlapping gears give a negative gap and so come first, which lets
        // Release reject them.
        const float gap = Distance(gear, g) - gear->Radius - g->Radius;
        if (gap < bestGap)
        {
            bestGap = gap;
            best = g;
        }
    }
    return best;
}

void GearGame::OnDropped()
{
    ResetProcessed();
    for (size_t i = 0; i < Gears.Length(); ++i)
        if (Gear* g = Gears[i].Get())
        {
            g->CurrentlyRotating = false;
            // Chain only applies a sign to the speed, so the sign from the last run has to go
            // first, or directions would depend on earlier drops.
            g->RotatingSpeed = std::fabs(g->RotatingSpeed);
        }
    SfxLoop(soundHelper.Get(), "gears loop", false);
    if (ToStartFrom >= 0 && static_cast<size_t>(ToStartFrom) < Gears.Length())
        if (Gear* start = Gears[static_cast<size_t>(ToStartFrom)].Get())
            Chain(start);
    // Chain never marks the gear it starts from, so the driving gear has to be AlwaysRotating for
    // the board to count as solved. A gear just picked up is not turning, which keeps an ordinary
    // lift from solving the board.
    for (size_t i = 0; i < Gears.Length(); ++i)
        if (const Gear* g = Gears[i].Get(); g && !g->CurrentlyRotating && !g->AlwaysRotating)
            return;
    Close(true);
}

void GearGame::Chain(Gear* from)
{
    // Marks the gear before looking at its neighbours, so the recursion cannot come back to it and
    // ends even when gears form a ring.
    from->Processed = true;
    std::vector<Gear*> meshing;
    for (size_t i = 0; i < Gears.Length(); ++i)
    {
        Gear* g = Gears[i].Get();
        if (g && g != from && !g->Processed && !g->Blocked &&
            Distance(from, g) < from->RadiusForRotation + g->RadiusForRotation)
            meshing.push_back(g);
    }
    for (Gear* g : meshing)
    {
        // An earlier neighbour's chain may have reached this gear since the list was made. Its
        // direction comes from whichever gear got to it first.
        if (g->Processed)
            continue;
        g->CurrentlyRotating = true;
        SfxLoop(soundHelper.Get(), "gears loop", true);
        // Neighbours turn in opposite directions, each at its own speed. From a driving gear at
        // 30, a gear of speed 20 gets -20, and the next one of speed 40 stays at 40.
        g->RotatingSpeed *= -from->RotatingSpeed >= 0.0f ? 1.0f : -1.0f;
        Chain(g);
    }
}

void GearGame::Close(bool solved)
{
    if (!_exit)
    {
        _exit = true;
        StartRoutine("exit", ExitRoutine(solved));
    }
    else if (solved)
    {
        if (location1pp::GearBoard* board = GearBoard.Get())
            board->OnSolved();
    }
}

engine::Routine GearGame::ExitRoutine(bool solved)
{
    if (engine::Animator* move = AnimatorMove.Get())
        move->Play("Disable");
    SfxLoop(soundHelper.Get(), "gears loop", false);
    // Leaves time for the "Disable" animation while the panel is still active and its locks are
    // still held.
    co_await engine::WaitForSeconds(0.65);
    if (solved)
        if (location1pp::GearBoard* board = GearBoard.Get())
            board->OnSolved();
    // Comes last, because switching the panel off runs OnDisable, which resets _exit and releases
    // the locks.
    GetGameObject()->SetActive(false);
}

// ---- Gear ----

engine::Vector2 Gear::Anchored() const
{
    // Falls back to the gear's own transform while none has been set, as before Start. Distances
    // between gears only make sense if their positions are measured from the same origin.
    const engine::Transform* t = Transform ? Transform.Get() : GetTransform();
    if (const auto* rect = t->GetGameObject()->GetComponent<engine::RectTransform>())
        return rect->anchoredPosition();
    return {t->localPosition().x, t->localPosition().y};
}

void Gear::Start()
{
    if (!Transform)
        Transform = GetTransform();
    // Taken once and not updated by a successful drop, so a later bad drop sends the gear back to
    // where it began, not to its last good place.
    _initialPosition = Transform->position();
}

void Gear::OnPointerDown(engine::PointerEventData&)
{
    Press(Utils::GetPointerPositionDueToCamera(engine::Camera::main()));
}

void Gear::OnPointerUp(engine::PointerEventData&) { Release(); }

void Gear::Press(const engine::Vector3& pointer)
{
    if (!Movable)
        return;
    const engine::Vector3 at = Transform->position();
    // Keeps the gear from jumping its centre to the pointer. Gripped at (5, 3) with its centre at
    // (4, 1), it keeps an offset of (1, 2), so a pointer at (7, 3) puts it at (6, 1).
    _offset = {pointer.x - at.x, pointer.y - at.y};
    CurrentlyRotating = false;
    // Must be set before OnDropped below, so that the chain is worked out without the lifted gear
    // and the gears behind it stop.
    Blocked = true;
    _clicked = true;
    location1pp::GearGame* game = GearGame.Get();
    if (game)
        game->OnDropped();
    if ((game = GearGame.Get()))
        Sfx(game->soundHelper.Get(), "take");
}

void Gear::Drag(const engine::Vector3& pointer)
{
    if (_clicked)
        Transform->SetPosition({pointer.x - _offset.x, pointer.y - _offset.y, 0.0f});
}

void Gear::Release()
{
    if (!Movable || !_clicked)
        return;
    // Cleared before OnDropped so that the chain can include this gear again.
    Blocked = false;
    _clicked = false;
    location1pp::GearGame* game = GearGame.Get();
    if (!game)
        return;
    // The last chain left its gears marked as processed, and the search passes over those, so they
    // would not be found as neighbours.
    game->ResetProcessed();
    const Gear* nearest = game->FindClosestUnprocessedGear(this);
    const float d = nearest ? GearGame::Distance(this, nearest) : 0.0f;
    // The drop has to fall between touching and out of reach. With radii of 40 and 30 and rotation
    // radii of 45 and 35, a distance of 75 fits, 65 overlaps and 85 is too far. After a bad drop
    // the chain worked out in Press stays as it is.
    if (nearest && d > Radius + nearest->Radius && d < RadiusForRotation + nearest->RadiusForRotation)
        game->OnDropped();
    else
        Transform->SetPosition(_initialPosition);
    if ((game = GearGame.Get()))
        Sfx(game->soundHelper.Get(), "put");
}

void Gear::Update()
{
    if (_clicked)
        Drag(Utils::GetPointerPositionDueToCamera(engine::Camera::main()));
    // The driving gear turns from the start through AlwaysRotating; the others turn only while
    // Chain has marked them.
    if (AlwaysRotating || CurrentlyRotating)
        Spin(Transform ? Transform.Get() : GetTransform(), RotatingSpeed);
}

// ---- GearRotator ----

void GearRotator::Start() { _transform = GetTransform(); }

void GearRotator::Update() { Spin(_transform.Get(), RotationSpeed); }

} // namespace location1pp
