/*
 * Flies a bird along splines, one stage at a time. Update compares where the player rests with the
 * check position at CurrentPosition and starts the routine named Flight, which moves the bird
 * along that stage's spline. An ordinary stage clears _move when it lands, and Update can then
 * look for the next point. The fourth stage reports to the owner shortly before its end and leaves
 * _move set, so Update stays idle until Return has flown the bird back. Start rebuilds place and
 * facing from the saved CurrentPosition.
 */
#include "locations/location4/Parrot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/RoundShouldered.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Parrot::ParrotCheckPosition, "InteractableObjects.Location4.Parrot+ParrotCheckPosition")
{
    builder.Field("Map", &Parrot::ParrotCheckPosition::Map);
    builder.Field("Edge", &Parrot::ParrotCheckPosition::Edge);
    builder.Field("EdgeT", &Parrot::ParrotCheckPosition::EdgeT);
}

ENGINE_DEFINE_CLASS(Parrot, "InteractableObjects.Location4.Parrot")
{
    builder.Field("soundHelper", &Parrot::soundHelper).DontSave();
    builder.Field("Transform", &Parrot::Transform).DontSave();
    // Designer tables: a save must not override later scene data.
    builder.Field("CheckPositions", &Parrot::CheckPositions).DontSave();
    builder.Field("RotateBeforeFly", &Parrot::RotateBeforeFly).DontSave();
    builder.Field("Pirate", &Parrot::Pirate).DontSave();
    builder.Field("Splines", &Parrot::Splines).DontSave();
    builder.Field("ReturnSpline", &Parrot::ReturnSpline).DontSave();
    builder.Field("Animator", &Parrot::Animator).DontSave();
    builder.Field("CurrentPosition", &Parrot::CurrentPosition);
    builder.Private("_gone", &Parrot::_gone);
    // Start puts a restored bird at the end of a stage, with no flight under way. A saved true
    // would make Update return at its first test.
    builder.Private("_move", &Parrot::_move).DontSave();
}

namespace
{
constexpr int Stages = 4;
} // namespace

void Parrot::PlayWithSound(const char* name, bool loop, float mix)
{
    // A negative mix keeps the blend time the track entry came with; 0 cuts straight to the new
    // animation.
    if (engine::TrackEntry* e = Play(Animator.Get(), name, loop); e && mix >= 0.0f)
        e->SetMixDuration(mix);
    Sound(soundHelper.Get(), name);
}

// Looks at the entry now on track 0, so it has to be called right after Play. If another animation
// or none is there, the result is 0 and the caller's wait has no length.
float Parrot::Duration(const char* name) const
{
    engine::TrackEntry* e = Animator && Animator->GetAnimationState() ? Animator->GetAnimationState()->GetCurrent(0) : nullptr;
    return e && e->AnimationName() == name ? e->AnimationDuration() : 0.0f;
}

// Stages count from 1 and the table from 0. A stage past the end of the table does not turn.
bool Parrot::TurnsBefore(int stage) const
{
    return stage >= 1 && static_cast<size_t>(stage - 1) < RotateBeforeFly.Length() &&
           RotateBeforeFly[static_cast<size_t>(stage - 1)];
}

void Parrot::Mirror()
{
    // Turning about changes the facing, not where the flying bird is (it may hang below the
    // mirrored object, away from its pivot).
    const bool keep = Transform && Transform.Get() != GetTransform();
    const engine::Vector3 at = keep ? Transform->position() : engine::Vector3{};
    engine::Vector3 s = GetTransform()->localScale();
    GetTransform()->SetLocalScale({-s.x, 1.0f, 1.0f});
    // Negating the parent's x scale also mirrors a child's offset: a bird 2 units right of the
    // pivot would jump to 2 units left of it without this.
    if (keep)
        Transform->SetPosition(at);
}

void Parrot::PlaceOn(BezierSpline* spline, float t)
{
    if (spline && Transform)
        Transform->SetPosition(spline->GetPoint(t));
}

void Parrot::Start()
{
    PlayWithSound("idle", false);
    OnCompleteOf(Animator.Get(), this, &Parrot::OnComplete);
    if (_gone)
    {
        GetGameObject()->SetActive(false);
        return;
    }
    // A stage needs a spline to end on, so the smaller count is the limit: with three splines, a
    // saved 4 becomes 3.
    const int stages = static_cast<int>(std::min<size_t>(Splines.Length(), Stages));
    if (CurrentPosition < 0 || CurrentPosition > stages)
    {
        engine::Log::Warning(GetGameObject()->Path() + ": Parrot: saved CurrentPosition " +
                             std::to_string(CurrentPosition) + " has no stage; clamped");
        CurrentPosition = CurrentPosition < 0 ? 0 : stages;
    }
    if (CurrentPosition < 1)
        return;
    // A load during the last stage starts it again from the third one's end.
    if (CurrentPosition == Stages)
        CurrentPosition = Stages - 1;
    // The facing after the stages flown so far, whatever scale the restore brought back: a turn
    // before a stage flips it, and a restored (already flipped) scale must not be flipped again.
    bool mirrored = false;
    // Two turns cancel out. With RotateBeforeFly {true, false, true} and CurrentPosition 3,
    // mirrored goes true, true, false, and the bird faces as it did at first.
    for (int stage = 1; stage <= CurrentPosition; ++stage)
        mirrored = mirrored != TurnsBefore(stage);
    engine::Vector3 s = GetTransform()->localScale();
    GetTransform()->SetLocalScale({mirrored ? -std::fabs(s.x) : std::fabs(s.x), 1.0f, 1.0f});
    // The index is in range: CurrentPosition is at least 1 here and was held to the spline count
    // above. Parameter 1 is the spline's end, where the stage would have landed.
    PlaceOn(Splines[static_cast<size_t>(CurrentPosition - 1)].Get(), 1.0f);
}

void Parrot::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name != "idle" && name != "idle2")
        return;
    // Update raises CurrentPosition before it starts a flight. If idle2 is playing at that moment,
    // its end is therefore followed by plain idle, the one animation the flight routines wait for.
    const bool varied = CurrentPosition == 0 && engine::Random::Range(0, 10) >= 8;
    PlayWithSound(varied ? "idle2" : "idle", false);
}

void Parrot::Update()
{
    if (_move || CurrentPosition < 0 || static_cast<size_t>(CurrentPosition) >= CheckPositions.Length())
        return;
    // A stage answers a walk that has ended on the point. The walk reaches the point's parameter a
    // frame before the player comes to rest there, and the checkpoint of that rest must still find
    // the parrot waiting: a restore puts a begun stage at its end, not at its start.
    if (PlayerCharacter* player = PlayerCharacter::Instance(); player && player->CurrentStateID() == StateID::PlayerMove)
        return;
    const auto& c = CheckPositions[static_cast<size_t>(CurrentPosition)];
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    // Compared exactly: the player must come to rest on the point.
    if (!c || !map || map != c->Map.Get() || map->CurrentPlayerEdge != c->Edge || map->PlayerCurrentT != c->EdgeT)
        return;
    // Tested before the increment, so a check position without a spline leaves the state as it
    // was.
    if (static_cast<size_t>(CurrentPosition) >= Splines.Length())
        return;
    // From here on this is the number of the stage in flight, counted from 1, and its spline is at
    // CurrentPosition - 1.
    ++CurrentPosition;
    if (CurrentPosition >= Stages)
        StartRoutine("Flight", LastStage());
    else
        StartRoutine("Flight", Stage());
}

engine::Routine Parrot::Stage()
{
    _move = true;
    // Copied before the first wait, so a Reset during the flight does not change the path.
    engine::Handle<BezierSpline> spline = Splines[static_cast<size_t>(CurrentPosition - 1)];
    auto idle = [this] { return Animator && Animator->GetAnimationState() && Animator->GetAnimationState()->GetCurrent(0) &&
                                Animator->GetAnimationState()->GetCurrent(0)->AnimationName() == "idle"; };
    while (!idle())
        co_await engine::NextFrame();
    if (TurnsBefore(CurrentPosition))
    {
        Play(Animator.Get(), "turn", false);
        co_await engine::WaitForSeconds(0.66);
        Mirror();
    }
    Play(Animator.Get(), "idle_to_fly", false);
    co_await engine::WaitForSeconds(Duration("idle_to_fly"));
    PlayWithSound("fly_cycle", false);
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        // The flight takes one second. Holding progress at 1 makes the last step land exactly on
        // the spline's end, the same place Start uses after a load.
        progress = std::min(progress + engine::Time::deltaTime(), 1.0f);
        PlaceOn(spline.Get(), progress);
        co_await engine::NextFrame();
    }
    PlayWithSound("fly_to_idle", false);
    co_await engine::WaitForSeconds(Duration("fly_to_idle"));
    PlayWithSound("idle", true);
    // Cleared only after the landing, so Update cannot start a second flight over this one.
    _move = false;
}

engine::Routine Parrot::LastStage()
{
    _move = true;
    engine::Handle<BezierSpline> spline = Splines[static_cast<size_t>(Stages - 1)];
    auto idle = [this] { return Animator && Animator->GetAnimationState() && Animator->GetAnimationState()->GetCurrent(0) &&
                                Animator->GetAnimationState()->GetCurrent(0)->AnimationName() == "idle"; };
    while (!idle())
        co_await engine::NextFrame();
    // This stage turns without asking RotateBeforeFly, and turns back halfway along the spline.
    Play(Animator.Get(), "turn", false);
    co_await engine::WaitForSeconds(0.66);
    Mirror();
    if (engine::TrackEntry* e = Play(Animator.Get(), "idle_to_fly", false))
        e->SetMixDuration(0.0f);
    co_await engine::WaitForSeconds(Duration("idle_to_fly"));
    Play(Animator.Get(), "fly_cycle", true);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundLoopEvent("fly_cycle", true);
    float progress = 0.0f;
    bool mirrored = false;
    bool arrived = false;
    while (progress < 1.0f)
    {
        // At 0.2 per second the flight takes five seconds: the turn comes after about 2.5 and the
        // call to the owner after about 4.5. Both conditions stay true on later frames, so the two
        // flags make each happen once.
        progress = std::min(progress + engine::Time::deltaTime() * 0.2f, 1.0f);
        if (!mirrored && progress > 0.5f)
        {
            mirrored = true;
            Mirror();
        }
        if (!arrived && progress > 0.9f)
        {
            arrived = true;
            if (RoundShouldered* owner = Pirate.Get())
                owner->BirdArrive();
        }
        PlaceOn(spline.Get(), progress);
        co_await engine::NextFrame();
    }
    // The sound was started as a loop, so it has to be switched off by name.
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundLoopEvent("fly_cycle", false);
}

void Parrot::Return() { StartRoutine("Return", ReturnFlight()); }

engine::Routine Parrot::ReturnFlight()
{
    // Set before the first wait, so Update starts no stage while the bird is on its way back.
    _move = true;
    // A last stage still running would go on placing the same Transform and compete with the
    // return path.
    StopRoutine("Flight");
    co_await engine::NextFrame();
    if (Animator)
        Animator->GetGameObject()->SetActive(true);
    if (engine::TrackEntry* e = Play(Animator.Get(), "idle_to_fly", false))
        e->SetMixDuration(0.0f);
    co_await engine::WaitForSeconds(Duration("idle_to_fly"));
    PlayWithSound("fly_cycle", false);
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        // At 0.7 per second the way back takes about 1.4 seconds.
        progress = std::min(progress + engine::Time::deltaTime() * 0.7f, 1.0f);
        PlaceOn(ReturnSpline.Get(), progress);
        co_await engine::NextFrame();
    }
    PlayWithSound("fly_to_idle", false);
    co_await engine::WaitForSeconds(Duration("fly_to_idle"));
    // Played once, not looped: its completion reaches OnComplete, which carries on the idle chain.
    PlayWithSound("idle", false, 0.0f);
    _move = false;
    // No wait lies between this and clearing _move, so Update sees both changes together and
    // starts again from the first check position.
    CurrentPosition = 0;
}

} // namespace location4
