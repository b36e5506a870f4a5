/*
 * Runs a chase in three phases: the Catch sequence, laps through the hills, and the Return
 * sequence. StartMainAnimation plays the catch, and a timed cue leads through the player's
 * reaction to StartLaps. LapEnded counts the laps until StartReturn, and the director's stop then
 * brings ReturnEnded. _currentTimeline, from 0 to 2, picks the sequences and the first runner, and
 * moves on after each chase. OnDisable cuts a chase short and puts everyone in their final places.
 */
#include "locations/location3/Hills.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/sequencer/SequenceAsset.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Cat.h"
#include "locations/location3/Dubobird.h"
#include "locations/location3/MonsterCage.h"
#include "locations/location3/Safe.h"
#include "locations/location3/Trader.h"
#include "persistence/services/AchievementsBase.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Hills, "InteractableObjects.Location3.Hills")
{
    builder.Field("BirdAnimator", &Hills::BirdAnimator).DontSave();
    builder.Field("CatAnimator", &Hills::CatAnimator).DontSave();
    builder.Field("DogAnimator", &Hills::DogAnimator).DontSave();
    builder.Field("TraderAnimator", &Hills::TraderAnimator).DontSave();
    builder.Field("Director", &Hills::Director).DontSave();
    builder.Field("Catch", &Hills::Catch).DontSave();
    builder.Field("Return", &Hills::Return).DontSave();
    builder.Field("Cage", &Hills::Cage).DontSave();
    builder.Field("Cat", &Hills::Cat).DontSave();
    builder.Field("Bird", &Hills::Bird).DontSave();
    builder.Field("Trader", &Hills::Trader).DontSave();
    builder.Field("Safe", &Hills::Safe).DontSave();
    builder.Field("SoundHelper", &Hills::SoundHelper).DontSave();
    builder.Field("TraderStart", &Hills::TraderStart).DontSave();
    builder.Field("AnimationInProcess", &Hills::AnimationInProcess).DontSave();
    builder.Field("HillsAnimation", &Hills::HillsAnimation);
    builder.Private("_hillsCounter", &Hills::_hillsCounter);
    builder.Private("_limit", &Hills::_limit);
    builder.Private("_currentTimeline", &Hills::_currentTimeline);
}

namespace
{
constexpr float kReturnCue = 6.483333f;

SoundHelperObject* TraderSounds(const Trader* t) { return t ? t->SoundHelper.Get() : nullptr; }

void RunnerToEnd(engine::SkeletonAnimation* s)
{
    engine::AnimationState* st = StateOf(s);
    ToEnd(st ? st->GetCurrent(0) : nullptr);
}

void CageAction(MonsterCage* cage)
{
    if (cage && cage->Fsm && cage->Fsm->CurrentState())
        cage->Fsm->CurrentState()->SingleAction(true);
}
} // namespace

// Seconds from the start of the catch to the trader's signal, by timeline. The 0 for other values
// makes CueAfter act at once.
float Hills::CueDelay(int timeline)
{
    switch (timeline)
    {
    case 0:
        return 4.316f;
    case 1:
        return 6.816f;
    case 2:
        return 6.8167f;
    default:
        return 0.0f;
    }
}

// StartMainAnimation sets both the trader's ObjectInteracted4 and HillsAnimation, so the two must
// agree. With both, the chase was under way and goes on with fresh laps, without the catch. With
// neither there is nothing to do. With just one, the state is inconsistent and everyone is put
// back.
void Hills::Start()
{
    Location3::Trader* trader = Trader.Get();
    const bool traderChasing = trader && trader->CurrentTransition == Transition::ObjectInteracted4;
    if (traderChasing && HillsAnimation)
    {
        StartLaps();
        return;
    }
    if (!traderChasing && !HillsAnimation)
        return;
    engine::Log::Error("very weird thing happens, save this log!");
    if (trader)
    {
        trader->GetGameObject()->SetActive(true);
        trader->HardRefresh();
    }
    if (MonsterCage* cage = Cage.Get())
        cage->ClearAll();
    if (Dubobird* bird = Bird.Get())
        bird->Reset();
    if (Location3::Cat* cat = Cat.Get())
        cat->ToIdle(true);
    PutTraderAtStall();
    HillsAnimation = false;
}

// Picks the list entry by _currentTimeline. A negative or too large index, or a name that isn't
// found, leaves the director as it is, and the caller goes on regardless.
void Hills::PlaySequence(const engine::List<std::string>& list)
{
    engine::PlayableDirector* d = Director.Get();
    const auto k = static_cast<size_t>(_currentTimeline);
    if (!d || _currentTimeline < 0 || k >= list.Count())
        return;
    std::shared_ptr<engine::SequenceAsset> sequence = engine::SequenceAsset::Find(list[k]);
    if (!sequence)
    {
        engine::Log::Warning("Hills: no sequence \"" + list[k] + "\"");
        return;
    }
    d->SetSequence(sequence);
    d->RebuildGraph();
    // The director may still stand at the end of an earlier sequence, where Ending leaves it.
    d->SetTime(0.0);
    d->Play();
}

void Hills::StartMainAnimation()
{
    const int k = _currentTimeline;
    if (k > 0)
        StartRoutine(SoundAfter("run_to_hills" + std::to_string(k), 5.0f));
    if (k == 2)
    {
        if (AchievementsBase* a = AchievementsBase::Instance())
            a->UnlockAchievement(AchievementsBase::AchievementsEnum::TRADER_GOING_AFTER_DOG_3_TIMES_L3);
        if (Dubobird* bird = Bird.Get())
            bird->TimelineAnimationState(true);
    }
    if (MonsterCage* cage = Cage.Get())
        cage->SetTransition(Transition::ObjectInteracted3);
    if (Location3::Trader* trader = Trader.Get())
        trader->SetTransition(Transition::ObjectInteracted4);
    PlaySequence(Catch);
    HillsAnimation = true;
    engine::PlayableDirector* d = Director.Get();
    // Read after PlaySequence, so the duration is that of the new sequence. The player's cutscene
    // lasts one second longer, or one second in all without a director.
    StartRoutine("PlayerDuringCatch", PlayerDuringCatch(d ? static_cast<float>(d->duration()) + 1.0f : 1.0f));
    StartRoutine("Cue", CueAfter(CueDelay(k), 1));
}

engine::Routine Hills::PlayerDuringCatch(float cutscene)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(cutscene, false);
    co_await engine::WaitForSeconds(Remaining(Body(), 0));
    Call("idle", false);
    co_await engine::NextFrame();
}

engine::Routine Hills::CueAfter(float seconds, int state)
{
    if (seconds > 0.0f)
        co_await engine::WaitForSeconds(seconds);
    HandleDirectorTrigger(state);
}

engine::Routine Hills::SoundAfter(std::string name, float seconds)
{
    co_await engine::WaitForSeconds(seconds);
    Sound(SoundHelper.Get(), name);
}

// State 1 comes during the catch and leads through the player's reaction to the laps. Any other
// value is treated as the return, where the trader and the cage act.
void Hills::HandleDirectorTrigger(int state)
{
    if (state == 1)
    {
        if (Location3::Trader* trader = Trader.Get())
            trader->DirectorSignal(1);
        if (_currentTimeline > 0)
            if (Location3::Cat* cat = Cat.Get())
                cat->ToIdle(false);
        StartRoutine("PlayerReaction", PlayerReaction());
        return;
    }
    if (Location3::Trader* trader = Trader.Get())
        trader->DirectorSignal(0);
    CageAction(Cage.Get());
}

engine::Routine Hills::PlayerReaction()
{
    co_await engine::WaitForSeconds(1.0);
    Call("chaos", false);
    if (CubeActive())
        Sound(SoundHelper.Get(), "reaction_cube");
    else
        StartRoutine(SoundAfter("reaction_girl", 1.5f));
    // Asked only after "chaos" has been called, so the wait covers that pose and the laps begin
    // when it ends.
    co_await engine::WaitForSeconds(Remaining(Body(), 0));
    StartLaps();
    Call("idle", false);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
}

// Serves both the end of the catch and a resumed chase, so the count begins at 0 and the limit is
// drawn anew. The looping sound chosen here must match the one StartReturn switches off.
void Hills::StartLaps()
{
    _hillsCounter = 0;
    _limit = engine::Random::Range(3, 5);
    Loop(SoundHelper.Get(), _currentTimeline == 0 ? "run_dog" : "run_in_hills", true);
    RunFirst();
    ChainLaps();
}

// Starts just the head of the chain: dog for timeline 0, cat for 1, bird for 2. The others follow
// through the listeners of ChainLaps.
void Hills::RunFirst()
{
    engine::TrackEntry* e = nullptr;
    if (_currentTimeline == 2)
        e = Play(BirdAnimator.Get(), 0, "fly_in_hills", false);
    else if (_currentTimeline == 1)
        e = Play(CatAnimator.Get(), 0, "run_in_hills", false);
    else if (_currentTimeline == 0)
        e = Play(DogAnimator.Get(), 0, "dog_in_hills", false);
    if (e && _hillsCounter == 0)
        e->SetTimeScale(1.0f);
}

// A skeleton event of one runner, whatever its name, starts the next: bird, cat, dog, trader. On
// timeline 1 the cat runs first, its event sends the dog, the dog's sends the trader, and the
// trader's completion ends the lap.
void Hills::ChainLaps()
{
    using Kind = SkeletonListener::Kind;
    _birdChain.Listen(BirdAnimator.Get(), Kind::Event, this, [](Hills& h, engine::TrackEntry*, const engine::SkeletonEvent*) {
        if (engine::TrackEntry* e = Play(h.CatAnimator.Get(), 0, "run_in_hills", false))
            e->SetTimeScale(1.0f);
    });
    _catChain.Listen(CatAnimator.Get(), Kind::Event, this, [](Hills& h, engine::TrackEntry*, const engine::SkeletonEvent*) {
        if (engine::TrackEntry* e = Play(h.DogAnimator.Get(), 0, "dog_in_hills", false))
            e->SetTimeScale(1.0f);
    });
    _dogChain.Listen(DogAnimator.Get(), Kind::Event, this, [](Hills& h, engine::TrackEntry*, const engine::SkeletonEvent*) {
        if (engine::TrackEntry* e = Play(h.TraderAnimator.Get(), 0, "run_in_hills", false))
            e->SetTimeScale(1.0f);
    });
    _lapEnd.Listen(TraderAnimator.Get(), Kind::Complete, this, [](Hills& h, engine::TrackEntry*, const engine::SkeletonEvent*) {
        if (h._lapEnd.Active())
            h.LapEnded();
    });
}

void Hills::Unchain()
{
    _birdChain.Remove();
    _catChain.Remove();
    _dogChain.Remove();
    _lapEnd.Remove();
}

void Hills::LapEnded()
{
    ++_hillsCounter;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->CurrentStateID() == StateID::PlayerCutscene)
        return;
    // With a _limit of 3, the first two laps start another run and the third goes on to the checks
    // below.
    if (_hillsCounter < _limit)
    {
        RunFirst();
        return;
    }
    Location3::Safe* safe = Safe.Get();
    // The trader isn't brought back while an action at the safe is going on: the limit grows by
    // kExtraLaps, and the same check comes again at the new limit.
    if (safe && safe->ActionInProcess)
    {
        _limit += kExtraLaps;
        RunFirst();
        return;
    }
    StartReturn();
}

void Hills::StartReturn()
{
    AnimationInProcess = true;
    Location3::Trader* trader = Trader.Get();
    if (trader)
        Enable(trader->SafeCollider.Get(), false);
    // A _stopToken of 0 means nothing is subscribed, so the test prevents a second handler on the
    // same director.
    if (engine::PlayableDirector* d = Director.Get(); d && _stopToken == 0)
    {
        engine::Handle<Hills> self(this);
        _stopToken = d->stopped.Add([self](engine::PlayableDirector*) {
            if (Hills* h = self.Get())
                h->ReturnEnded();
        });
    }
    PlaySequence(Return);
    Loop(TraderSounds(trader), "walk", true);
    StartRoutine("Cue", CueAfter(kReturnCue, 0));
    if (_currentTimeline == 0)
        Loop(SoundHelper.Get(), "run_dog", false);
    else
    {
        Sound(SoundHelper.Get(), "run_back");
        Loop(SoundHelper.Get(), "run_in_hills", false);
    }
}

// Runs when the director stops, whether the return played out or Ending cut it short. Clearing the
// token makes a repeated call do nothing, so the animal advances once per return.
void Hills::ReturnEnded()
{
    if (_stopToken == 0)
        return;
    if (engine::PlayableDirector* d = Director.Get())
        d->stopped.Remove(_stopToken);
    _stopToken = 0;
    Loop(TraderSounds(Trader.Get()), "walk", false);
    AdvanceAnimal(false);
    Unchain();
}

// Timelines go 0, 1, 2 and then stay at 2, so later chases repeat the bird's. resetBird chooses an
// outright reset over ending the state that StartMainAnimation gave the bird.
void Hills::AdvanceAnimal(bool resetBird)
{
    Location3::Cat* cat = Cat.Get();
    switch (_currentTimeline)
    {
    case 0:
        _currentTimeline = 1;
        break;
    case 1:
        _currentTimeline = 2;
        if (cat)
            cat->ToIdle(true);
        break;
    case 2:
        if (cat)
            cat->ToIdle(true);
        if (Dubobird* bird = Bird.Get())
        {
            if (resetBird)
                bird->Reset();
            else
                bird->TimelineAnimationState(false);
        }
        break;
    default:
        break;
    }
}

void Hills::StopLoops()
{
    Loop(SoundHelper.Get(), "run_dog", false);
    Loop(SoundHelper.Get(), "run_in_hills", false);
    Loop(TraderSounds(Trader.Get()), "walk", false);
}

void Hills::OnDisable()
{
    // With the return under way AdvanceAnimal isn't called here, because the Stop in Ending leads
    // to ReturnEnded, which does it.
    if (AnimationInProcess)
    {
        StopLoops();
        Unchain();
        Ending();
        if (Dubobird* bird = Bird.Get())
            bird->Reset();
        return;
    }
    if (!HillsAnimation)
        return;
    StopLoops();
    // The catch or the laps were cut off, before StartReturn subscribed to the director's stop, so
    // the timeline has to advance here.
    AdvanceAnimal(true);
    Unchain();
    for (engine::SkeletonAnimation* s : {DogAnimator.Get(), CatAnimator.Get(), BirdAnimator.Get(), TraderAnimator.Get()})
        RunnerToEnd(s);
    Ending();
}

void Hills::Ending()
{
    if (engine::PlayableDirector* d = Director.Get())
    {
        d->SetTime(d->duration());
        d->Stop();
    }
    if (Location3::Trader* trader = Trader.Get())
        trader->HardRefresh();
    PutTraderAtStall();
    MonsterCage* cage = Cage.Get();
    CageAction(cage);
    if (cage)
        cage->ClearAll();
}

void Hills::PutTraderAtStall()
{
    Location3::Trader* trader = Trader.Get();
    engine::Transform* at = TraderStart.Get();
    if (trader && at)
        trader->GetGameObject()->GetTransform()->SetPosition(at->position());
}

} // namespace InteractableObjects::Location3
