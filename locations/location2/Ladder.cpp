/*
 * Carries the player between two walk maps with a pair of ladders that point at each other through
 * OutLadder. OnUse plays the entry sequence; for the girl, Climb then writes her new place into
 * the target map and calls Out on the far end, which plays the exit and later unlocks the starting
 * end. The cube gets one sequence and no change of map. Usable is the lock during all this, and
 * the starting end listens to the body's animation starts to time the sounds.
 */
#include "locations/location2/Ladder.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

// Nothing of a ladder is saved: its start-up restores its only state.
ENGINE_DEFINE_CLASS(Ladder, "InteractableObjects.Location2.Ladder")
{
    // The map, vertex, edge and edge position say where the girl is put after climbing from this
    // end, so they describe the far side and not the place of this ladder.
    builder.Field("MapToSetTo", &Ladder::MapToSetTo).DontSave();
    builder.Field("VerticeToSetTo", &Ladder::VerticeToSetTo).DontSave();
    builder.Field("EdgeToSetTo", &Ladder::EdgeToSetTo).DontSave();
    builder.Field("EdgeTToSetTo", &Ladder::EdgeTToSetTo).DontSave();
    builder.Field("Sequencer", &Ladder::Sequencer).DontSave();
    builder.Field("GirlInAsset", &Ladder::GirlInAsset).DontSave();
    builder.Field("GirlOutAsset", &Ladder::GirlOutAsset).DontSave();
    builder.Field("CubeAsset", &Ladder::CubeAsset).DontSave();
    builder.Field("OutLadder", &Ladder::OutLadder).DontSave();
    builder.Field("SoundHelper", &Ladder::SoundHelper).DontSave();
    builder.Field("CanCubeTry", &Ladder::CanCubeTry).DontSave();
    builder.Field("Bottom", &Ladder::Bottom).DontSave();
    builder.Field("NoRotationAfterOut", &Ladder::NoRotationAfterOut).DontSave();
    builder.Field("OneSound", &Ladder::OneSound).DontSave();
    builder.Field("EnterTrigger", &Ladder::EnterTrigger).DontSave();
    builder.Field("ExitTrigger", &Ladder::ExitTrigger).DontSave();
    builder.Field("StepsCube", &Ladder::StepsCube).DontSave();
}

namespace
{
bool IsCube(const PlayerCharacter* p) { return p && p->CurrentPlayerState() == PlayerState::CubeHead; }
} // namespace

void Ladder::Start()
{
    Usable = true;
    InteractableObject::Start();
    engine::PlayableDirector* director = Sequencer.Get();
    // Only the bottom end subscribes. Its handler ends the forced steps when the director stops,
    // and holds a handle instead of a raw pointer so that a call after this ladder is gone does
    // nothing.
    if (!Bottom || !director)
        return;
    engine::Handle<Ladder> self(this);
    _stoppedToken = director->stopped.Add([self](engine::PlayableDirector*) {
        Ladder* l = self.Get();
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (!l || !p)
            return;
        p->ForceSteps = false;
        l->StopListeningBody();
    });
}

void Ladder::OnDestroy()
{
    StopListeningBody();
    if (engine::PlayableDirector* director = Sequencer.Get(); director && _stoppedToken)
        director->stopped.Remove(_stoppedToken);
}

void Ladder::OnMouseClick()
{
    // A missing player counts as not being the cube, so only a cube at a ladder with CanCubeTry
    // off is turned away.
    Active = CanCubeTry || !IsCube(PlayerCharacter::Instance());
    InteractableObject::OnMouseClick();
}

void Ladder::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

// Returns the length of the asset even when there is no director to play it, so the callers'
// timing still runs; without an asset it returns 0.
float Ladder::PlaySequence(const std::shared_ptr<engine::SequenceAsset>& asset)
{
    engine::PlayableDirector* director = Sequencer.Get();
    if (director && asset)
    {
        director->SetSequence(asset);
        director->Play();
    }
    return asset ? static_cast<float>(asset->duration()) : 0.0f;
}

void Ladder::OnUse()
{
    if (!Usable)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    p->ClearTargets();
    Usable = false;
    if (IsCube(p))
    {
        const float duration = PlaySequence(CubeAsset);
        p->ForceSteps = !StepsCube;
        p->SetTransition(Transition::PlayerMiniCutscene);
        // This is a point in game time, not a length: a 3 second sequence started at time 100
        // gives 103.
        p->TimeForCutsceneToComplete = engine::Time::time() + duration;
        if (SoundHelper)
            Sound("crawling_cube");
        // The cube's lock lasts a fixed 2 seconds, whatever the length of its sequence.
        StartRoutine("UsableAfter", UsableAfter(2.0f));
        return;
    }
    const float duration = PlaySequence(GirlInAsset);
    p->ForceSteps = true;
    p->SetTransition(Transition::PlayerMiniCutscene);
    p->TimeForCutsceneToComplete = engine::Time::time() + duration;
    StartRoutine("Climb", Climb(duration));
    // The old listener must go before its token and animator are overwritten, or it could no
    // longer be removed.
    StopListeningBody();
    _listened = CharacterUtils::GetCurrentAnimator();
    _startToken = ListenStart(_listened.Get(), this, &Ladder::OnBodyStart);
}

engine::Routine Ladder::UsableAfter(float seconds)
{
    co_await engine::WaitForSeconds(seconds);
    Usable = true;
}

engine::Routine Ladder::Climb(float duration)
{
    // The hand-over comes just before the sequence ends: with a 2.0 second entry it happens at
    // 1.95, so the far end's sequence follows without a gap.
    co_await engine::WaitForSeconds(duration - 0.05f);
    VerticeMovementMap* map = MapToSetTo.Get();
    if (InputController* input = InputController::Instance(); input && map)
        input->CurrentMap = map;
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Without a map the girl is not moved, but the far end still plays its exit and unlocks this
    // one.
    if (map)
    {
        map->CurrentPlayerEdge = EdgeToSetTo;
        map->CurrentPlayerVertice = VerticeToSetTo;
        map->PlayerCurrentT = EdgeTToSetTo;
        if (p)
        {
            // The walk that led to this end belongs to the other map: a restore that finishes the
            // player's last walk must find her where she climbed out, not at that walk's vertex.
            p->TargetEdge = EdgeToSetTo;
            p->TargetEdgeT = EdgeTToSetTo;
            if (Vertice* v = map->VerticeAt(VerticeToSetTo))
                p->RightOriented = v->StayType != StayType::Right;
            // At the walk's own depth there, as a walk or a restore would put her.
            if (Edge* e = map->EdgeAt(EdgeToSetTo); e && e->Line)
            {
                const engine::Vector3 at = e->Line->GetPoint(EdgeTToSetTo);
                p->GetTransform()->SetPosition({at.x, at.y, e->DepthAt(EdgeTToSetTo)});
            }
        }
    }
    if (Ladder* other = OutLadder.Get())
        other->Out();
}

// Runs on the far end, where OutLadder leads back to the ladder the climb began on.
void Ladder::Out()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Climb has already set her facing from the vertex, so this reverses that result.
    if (p && NoRotationAfterOut)
        p->RightOriented = !p->RightOriented;
    const float duration = PlaySequence(GirlOutAsset);
    if (p)
    {
        p->ForceSteps = true;
        p->SetTransition(Transition::PlayerMiniCutscene);
        p->TimeForCutsceneToComplete = engine::Time::time() + duration;
    }
    Usable = true;
    // The routine is both made and started on the other ladder, because its own Usable has to be
    // set. With a 2.0 second exit it opens after 2.5 seconds.
    if (Ladder* start = OutLadder.Get())
        start->StartRoutine("UsableAfter", start->UsableAfter(duration + 0.5f));
}

// Handle and token are cleared together, so an old token is never paired with a new animator.
void Ladder::StopListeningBody()
{
    StopListeningStart(_listened.Get(), _startToken);
    _startToken = 0;
    _listened = nullptr;
}

void Ladder::OnBodyStart(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // The two crawl clips are matched by their full names and come first; the triggers below match
    // any part of a name. The entry clip starts the crawling loop and the exit clip stops it.
    if (name == CharacterUtils::GetValueFromDictionary("cr_in"))
    {
        Sound("crawling_girl_in");
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundLoopEvent("crawling_girl", true);
    }
    else if (name == CharacterUtils::GetValueFromDictionary("cr_out"))
    {
        Sound("crawling_girl_out");
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundLoopEvent("crawling_girl", false);
        StopListeningBody();
    }
    else if (name.find(EnterTrigger) != std::string::npos)
        Sound(Bottom ? "crawling_enter_bottom" : "crawling_enter_top");
    else if (name.find(ExitTrigger) != std::string::npos)
    {
        // The starting end still listens while the girl leaves at the far one, so a climb begun at
        // the bottom is heard leaving at the top.
        Sound(Bottom ? "crawling_exit_top" : "crawling_exit_bottom");
        if (OneSound)
            StopListeningBody();
    }
}

} // namespace location2
