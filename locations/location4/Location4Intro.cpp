#include "locations/location4/Location4Intro.h"

#include "core/input/InputController.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Location4Intro, "InteractableObjects.Location4.Location4Intro")
{
    builder.Field("soundHelper", &Location4Intro::soundHelper).DontSave();
    builder.Field("Director", &Location4Intro::Director).DontSave();
    builder.Field("Bubble", &Location4Intro::Bubble).DontSave();
    builder.Field("PlayOnStart", &Location4Intro::PlayOnStart);
    builder.Field("Delay", &Location4Intro::Delay).DontSave();
    builder.Field("BloodwormAnim", &Location4Intro::BloodwormAnim).DontSave();
}

namespace
{
constexpr float kHoldMargin = 1.0f;
}

void Location4Intro::Awake()
{
    // Parked before anything starts, so the scene's very first checkpoint (the player's first idle)
    // already shows the player where a load of it puts him while the intro plays again.
    if (PlayOnStart)
        Park();
}

void Location4Intro::Park()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        if (p->Transform)
            p->Transform->SetPosition({100500.0f, 10050.0f, 0.0f});
}

void Location4Intro::Start()
{
    if (!PlayOnStart)
        return;
    StartRoutine("Starter", Starter());
    StartRoutine("trigger", Trigger());
    // The checkpoint comes while PlayOnStart still says the intro is to play.
    StartRoutine("autoSaveDelay", IntroAutosave::Run());
}

engine::Routine Location4Intro::Starter()
{
    const double duration = Director ? Director->duration() : 0.0;
    Park();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // Held until the intro says it is over: the checkpoint of the player's return to idle must
        // not find the intro still to play, or loading it would play the intro again.
        p->SetCutsceneState(Delay + static_cast<float>(duration) + kHoldMargin, false);
    }
    co_await engine::WaitForSeconds(Delay);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("Location_4-1_cutscene_intro (WITH ROOT)", false, 0, 0, 0.5f);
    if (engine::PlayableDirector* d = Director.Get())
        d->Play();
    co_await engine::NextFrame();
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (map && p && p->Transform)
        if (Vertice* v = map->VerticeAt(map->CurrentPlayerVertice))
            p->Transform->SetPosition(v->GetTransform()->position());
    co_await engine::WaitForSeconds(duration);
    PlayOnStart = false;
    Play(BloodwormAnim.Get(), "1_idle_sleep", true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(0.0f, false);
}

engine::Routine Location4Intro::Trigger()
{
    co_await engine::WaitForSeconds(9.083);
    SetActive(Bubble.Get(), true);
}

} // namespace location4
