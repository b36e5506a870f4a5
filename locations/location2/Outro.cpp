/*
 * Three separate behaviours play the end of the location. OutroHelper1 runs a sequence on fixed
 * times and finishes by switching on OutroObject. OutroSound waits for its bubble to end and plays
 * one sound after a pause. OutroHelper starts a fade as soon as it starts and loads the next scene
 * from the fade's callback. They share no state here.
 */
#include "locations/location2/OutroHelper.h"
#include "locations/location2/OutroHelper1.h"
#include "locations/location2/OutroSound.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "locations/location2/Skeletons.h"
#include "persistence/loading/LoadManager.h"

namespace location2
{

ENGINE_DEFINE_CLASS(OutroHelper1, "InteractableObjects.Location2.OutroHelper1")
{
    builder.Field("Bubble", &OutroHelper1::Bubble).DontSave();
    builder.Field("OutroObject", &OutroHelper1::OutroObject).DontSave();
    builder.Field("PosGirl", &OutroHelper1::PosGirl).DontSave();
    builder.Field("JunkleO", &OutroHelper1::JunkleO).DontSave();
    builder.Field("GilrO", &OutroHelper1::GilrO).DontSave();
    builder.Field("GilrO2", &OutroHelper1::GilrO2).DontSave();
    builder.Field("MoleO", &OutroHelper1::MoleO).DontSave();
    builder.Field("Mole1", &OutroHelper1::Mole1).DontSave();
    builder.Field("Mole2", &OutroHelper1::Mole2).DontSave();
    builder.Field("Mole3", &OutroHelper1::Mole3).DontSave();
    builder.Field("Mole4", &OutroHelper1::Mole4).DontSave();
    builder.Field("Mole5", &OutroHelper1::Mole5).DontSave();
    builder.Field("Mole6", &OutroHelper1::Mole6).DontSave();
    builder.Field("Mole7", &OutroHelper1::Mole7).DontSave();
    builder.Method("Play", &OutroHelper1::Play);
}

ENGINE_DEFINE_CLASS(OutroSound, "InteractableObjects.Location2.OutroSound")
{
    builder.Field("Bubble", &OutroSound::Bubble).DontSave();
    builder.Field("SoundHelper", &OutroSound::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(OutroHelper, "InteractableObjects.Location2.OutroHelper") {}

namespace
{
// Accepts null, so a figure that is not set is passed over.
void Activate(engine::SkeletonAnimation* s)
{
    if (s)
        s->GetGameObject()->SetActive(true);
}
} // namespace

void OutroHelper1::Play() { StartRoutine("Outdoor", Outdoor()); }

// The waits add up to one timeline: the bubble at 5.8833 seconds, the girl's second animation at
// about 8.07, MoleO at about 15.88, the first jump at about 18.4 and OutroObject at about 21.63.
// Changing one wait moves everything after it.
engine::Routine OutroHelper1::Outdoor()
{
    Activate(GilrO.Get());
    Activate(GilrO2.Get());
    Activate(JunkleO.Get());
    if (GilrO && PosGirl)
        GilrO->GetTransform()->SetPosition(PosGirl->position());
    // The namespace is spelled out because the class's own Play() would otherwise hide the free
    // function.
    location2::Play(GilrO.Get(), "Location_2-1 - 4-cut_scene_outro_leaving", false, 0.0f);
    location2::Play(GilrO2.Get(), "Location_2-1 - 5-cut_scene_outro - muchocopter_bg", false, 0.0f);
    location2::Play(JunkleO.Get(), "NEW_outro_outdoor_1_before_bubbles", false, 0.0f);
    co_await engine::WaitForSeconds(5.8833);
    // The sequence does not wait for the bubble to end; the next animation follows after 0.01667
    // seconds whatever the bubble does.
    if (engine::GameObject* b = Bubble.Get())
        b->SetActive(true);
    co_await engine::WaitForSeconds(0.01667);
    location2::Play(JunkleO.Get(), "NEW_outro_outdoor_2_after_bubbles", false, 0.0f);
    co_await engine::WaitForSeconds(2.167);
    location2::Play(GilrO.Get(), "NEW_outro_outdoor_2_after_bubble", false, 0.0f);
    co_await engine::WaitForSeconds(7.81633);
    location2::Play(MoleO.Get(), "cut_scene_outro", false);
    co_await engine::WaitForSeconds(2.5167);
    // Each number is the pause after that figure's jump, not before it: Mole2 follows Mole1 by
    // 0.2167 seconds, and the 1.5 of Mole7 holds the scene before OutroObject appears. All seven
    // take about 3.23 seconds.
    const std::pair<engine::SkeletonAnimation*, double> jumps[] = {
        {Mole1.Get(), 0.2167}, {Mole2.Get(), 0.217},  {Mole3.Get(), 0.267}, {Mole4.Get(), 0.3167},
        {Mole5.Get(), 0.35},   {Mole6.Get(), 0.3667}, {Mole7.Get(), 1.5},
    };
    for (const auto& [mole, wait] : jumps)
    {
        Activate(mole);
        location2::Play(mole, "Jumping_out", false);
        co_await engine::WaitForSeconds(wait);
    }
    if (engine::GameObject* o = OutroObject.Get())
        o->SetActive(true);
    co_await engine::NextFrame();
}

void OutroSound::Start()
{
    // The bubble may outlive this object, so the callback holds a handle and does nothing once the
    // object is gone.
    engine::Handle<OutroSound> self(this);
    if (SpeechBubbleBig* b = Bubble.Get())
        b->OnEnd.Add([self] {
            if (OutroSound* s = self.Get())
                s->continueSound();
        });
}

void OutroSound::continueSound() { StartRoutine("continueSound", Delayed()); }

engine::Routine OutroSound::Delayed()
{
    co_await engine::WaitForSeconds(1.5);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("outro22");
}

void OutroHelper::Start()
{
    FadeInOut* fader = FadeInOut::Instance();
    if (!fader)
        return;
    // Subscribed before FadeIn is called, so that even a fade that finishes at once is not missed.
    // The callback needs no handle to this object, since _next_scene is static.
    _fadeToken = fader->FadedInDelegate.Add([] {
        if (LoadManager* loads = LoadManager::Instance())
            loads->LoadScene(_next_scene, false);
    });
    fader->FadeIn(false, 0.0f);
}

} // namespace location2
