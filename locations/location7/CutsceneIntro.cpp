/*
 * Plays the fair's arrival and moves its tint materials between a dark and a lit look, measured by
 * the alpha of `_Color`. Start takes either the played scene or its end state. In the played
 * scene, timed routines start the animations, and events of the player's skeleton then switch on
 * the lights and lead to afterBubbleIntro, which lights the tents in turn. The step routines share
 * materials and read their starting colour from them, so the order in which they run matters.
 */
#include "locations/location7/CutsceneIntro.h"

#include <algorithm>

#include "core/character/PlayerCharacter.h"
#include "core/interaction/CharacterUtils.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location7/Illusionist.h"
#include "locations/location7/Lights.h"
#include "locations/location7/MoleBoard.h"
#include "locations/location7/Prikoluha1.h"
#include "locations/location7/PuzzleBoard.h"
#include "locations/location7/SoftLight.h"
#include "locations/location7/SpiritualBoard.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(CutsceneIntro, "InteractableObjects.Location7.CutsceneIntro")
{
    builder.Field("Illusionist", &CutsceneIntro::Illusionist).DontSave();
    builder.Field("Curtains", &CutsceneIntro::Curtains).DontSave();
    builder.Field("Prikoluha", &CutsceneIntro::Prikoluha).DontSave();
    builder.Field("LightCannon1", &CutsceneIntro::LightCannon1).DontSave();
    builder.Field("LightCannon2", &CutsceneIntro::LightCannon2).DontSave();
    builder.Field("LightTotem1", &CutsceneIntro::LightTotem1).DontSave();
    builder.Field("LightTotem2", &CutsceneIntro::LightTotem2).DontSave();
    builder.Field("LightsLeft", &CutsceneIntro::LightsLeft).DontSave();
    builder.Field("LightsMiddle", &CutsceneIntro::LightsMiddle).DontSave();
    builder.Field("LightsRight", &CutsceneIntro::LightsRight).DontSave();
    builder.Field("Mole", &CutsceneIntro::Mole).DontSave();
    builder.Field("Puzzle", &CutsceneIntro::Puzzle).DontSave();
    builder.Field("Spirit", &CutsceneIntro::Spirit).DontSave();
    builder.Field("IntroBubble", &CutsceneIntro::IntroBubble).DontSave();
    builder.Field("FirstMatSkeleton", &CutsceneIntro::FirstMatSkeleton).DontSave();
    builder.Field("SecondMatSkeleton", &CutsceneIntro::SecondMatSkeleton).DontSave();
    builder.Field("ThirdMatSkeleton", &CutsceneIntro::ThirdMatSkeleton).DontSave();
    builder.Field("FirstMatSprite", &CutsceneIntro::FirstMatSprite).DontSave();
    builder.Field("SecondMatSprite", &CutsceneIntro::SecondMatSprite).DontSave();
    builder.Field("ThirdMatSprite", &CutsceneIntro::ThirdMatSprite).DontSave();
    builder.Field("IllusionistBubble", &CutsceneIntro::IllusionistBubble).DontSave();
    // The one field here that goes into the save: afterBubbleIntro clears it, and the next Start
    // then goes straight to QuickSetUp.
    builder.Field("Play", &CutsceneIntro::Play);
}

namespace
{

using MaterialRef = CutsceneIntro::MaterialRef;

// Alpha limits of the tint, and its change per second: 0.4 down to 0 at a rate of 2 takes about
// 0.2 s.
constexpr float kDark = 0.4f;
constexpr float kLit = 0.0f;
constexpr float kRate = 2.0f;

// An array that is too short gives null, so the Present check that follows stops the routine
// before any index runs past the end.
engine::Material* At(const engine::Array<MaterialRef>& group, size_t i)
{
    return i < group.Length() ? group[i].get() : nullptr;
}

// Every material a routine needs is there; else one line and the routine stops.
bool Present(std::initializer_list<const engine::Material*> materials, const char* routine)
{
    for (const engine::Material* m : materials)
        if (!m)
        {
            engine::Log::Warning(std::string("CutsceneIntro: ") + routine + " is missing a tint material");
            return false;
        }
    return true;
}

bool AllPresent(const engine::Array<MaterialRef>& group, const char* routine)
{
    // An empty group counts as a missing material, so PlainGroup may read `materials[0]` once this
    // has returned true.
    if (group.Length() == 0)
        return Present({nullptr}, routine);
    for (size_t i = 0; i < group.Length(); ++i)
        if (!Present({group[i].get()}, routine))
            return false;
    return true;
}

void Write(engine::Material* m, engine::Color c)
{
    if (m)
        m->SetColor("_Color", c);
}

// The loop test of a gradual change: towards the lit look while alpha is above 0, else below 0.4.
bool Going(const engine::Color& c, bool state) { return state ? c.a > kLit : c.a < kDark; }

// One frame's step of a gradual change, on the working colour and on the shared one (a third).
void Step(engine::Color& c, engine::Color* shared, bool state)
{
    // In a frame of 0.02 s the alpha moves by 0.04, so 0.4 to 0 takes about ten frames, while
    // `shared` moves by about 0.0133. Three groups lit one after another thus take the shared
    // colour the whole way: 0.4, 0.267, 0.133, 0. The caller's loop ends at the first value on or
    // past the limit.
    const float d = engine::Time::deltaTime() * kRate * (state ? -1.0f : 1.0f);
    c.a += d;
    if (shared)
        shared->a += d / 3.0f;
}

} // namespace

void CutsceneIntro::Start()
{
    if (!Play)
    {
        QuickSetUp();
        return;
    }
    StartRoutine("autoSaveDelay", IntroAutosave::Run());
    // Shifts the player by -20 along z until posDelay, three frames after the intro animation
    // call, sets a fixed position.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        if (engine::Transform* t = p->Transform.Get())
            t->SetPosition(t->position() - engine::Vector3{0.0f, 0.0f, 1.0f} * 20.0f);
    StartRoutine("delay", delay());
    // The animator is kept along with the token, because afterBubbleIntro must take the handler
    // off the same skeleton it was put on.
    _eventBody = CharacterUtils::GetCurrentAnimator();
    _eventToken = skeleton::OnEvent(_eventBody.Get(), this, &CutsceneIntro::onEventIntro);
    // The lighting routines start from the colour they find in the materials, so the dark tint has
    // to be there before an event starts one.
    SetDarkTint();
}

void CutsceneIntro::SetDarkTint()
{
    const engine::Color dark{0.2f, 0.078431375f, 0.20392157f, kDark};
    for (const engine::Array<MaterialRef>* group : {&FirstMatSkeleton, &SecondMatSkeleton, &ThirdMatSkeleton})
        for (size_t i = 0; i < group->Length(); ++i)
            Write((*group)[i].get(), dark);
    Write(FirstMatSprite.get(), dark);
    Write(SecondMatSprite.get(), dark);
}

// Sets the scene's end state without its waits: the steps run in fast mode, the curtains loop
// their open pose, and no skeleton event is listened to.
void CutsceneIntro::QuickSetUp()
{
    if (Location7::Illusionist* i = Illusionist.Get())
        i->Init();
    if (Prikoluha1* p = Prikoluha.Get())
        p->Init();
    StartRoutine("firstStep", firstStep(true, true));
    StartRoutine("secondStep", secondStep(true, true));
    StartRoutine("thirdStep", thirdStep(true, true));
    StartRoutine("fourthStep", fourthStep(true, true));
    skeleton::Play(Curtains.Get(), 0, "open idle", true);
    for (SoftLight* glow : {LightCannon1.Get(), LightCannon2.Get(), LightTotem1.Get(), LightTotem2.Get()})
        if (glow)
            glow->InitFast();
    for (Lights* string : {LightsLeft.Get(), LightsMiddle.Get(), LightsRight.Get()})
        if (string)
            string->LightsOn(false);
}

// One second in, starts the animations of the player, the illusionist and the curtains side by
// side; the lights are left to onEventIntro. Five seconds later it turns the player.
engine::Routine CutsceneIntro::delay()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(21.5f, false);
    co_await engine::WaitForSeconds(1.0);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("cutscene_intro", false, 0.0f);
    StartRoutine("posDelay", posDelay());
    if (Location7::Illusionist* i = Illusionist.Get())
        skeleton::Play(i->Animator.Get(), 0, "06 - cutscene intro", false);
    skeleton::Play(Curtains.Get(), 0, "open", false);
    co_await engine::WaitForSeconds(5.0);
    PlayerCharacter* p = PlayerCharacter::Instance();
    engine::Transform* t = p ? p->Transform.Get() : nullptr;
    if (!t)
        co_return;
    const engine::Quaternion from = t->rotation();
    const engine::Quaternion to = engine::Quaternion::Euler(0.0f, 0.0f, -6.413f);
    float progress = 0.0f;
    // Adding up frame times makes the turn last about one second at any frame rate. The sum can
    // pass 1, as in 0.99 + 0.02, so it is capped for Slerp.
    while (progress < 1.0f)
    {
        progress += engine::Time::deltaTime();
        if (engine::Transform* now = p->Transform.Get())
            now->SetRotation(engine::Quaternion::Slerp(from, to, std::min(progress, 1.0f)));
        co_await engine::NextFrame{};
    }
}

engine::Routine CutsceneIntro::posDelay()
{
    for (int i = 0; i < 3; ++i)
        co_await engine::NextFrame{};
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        if (engine::Transform* t = p->Transform.Get())
            t->SetPosition({0.4f, -6.002f, -1.0f});
}

// Turns events of the player's animation into stage cues. Names are compared exactly and others
// are ignored, so a cue renamed in the animation would leave its lights or dialogue out.
void CutsceneIntro::onEventIntro(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    const std::string& name = e.Name();
    if (name == "FLIP")
    {
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->SwitchScaling();
    }
    else if (name == "Location7intro - LIGHTS ON")
    {
        for (Lights* string : {LightsLeft.Get(), LightsMiddle.Get(), LightsRight.Get()})
            if (string)
                string->LightsOn(false);
        StartRoutine("firstStep", firstStep(true, false));
    }
    else if (name == "BUBBLE_MODALKA_start")
    {
        if (engine::GameObject* bubble = IntroBubble.Get())
            bubble->SetActive(true);
        StartRoutine("afterBubbleIntro", afterBubbleIntro());
    }
}

engine::Routine CutsceneIntro::afterBubbleIntro()
{
    co_await engine::WaitForSeconds(0.1);
    if (Location7::Illusionist* i = Illusionist.Get())
        i->Init();
    if (Prikoluha1* p = Prikoluha.Get())
        p->Init();
    skeleton::RemoveEvent(_eventBody.Get(), _eventToken);
    // Cleared before the tents are lit, so a save made during the next four seconds already loads
    // into the fully lit fair.
    Play = false;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("idle", false, 0.0f);
    if (MoleBoard* m = Mole.Get())
        m->TurnLightsOn();
    // The two seconds between tents outlast a fade of about 0.2 s. Each step can therefore pick up
    // SecondMatSprite's colour where the one before left it.
    StartRoutine("secondStep", secondStep(true, false));
    co_await engine::WaitForSeconds(2.0);
    if (PuzzleBoard* b = Puzzle.Get())
        b->TurnLightsOn();
    StartRoutine("thirdStep", thirdStep(true, false));
    co_await engine::WaitForSeconds(2.0);
    if (SpiritualBoard* s = Spirit.Get())
        s->TurnLightsOn();
    StartRoutine("fourthStep", fourthStep(true, false));
}

// ---- light staging ----

engine::Routine CutsceneIntro::PlainGroup(const engine::Array<MaterialRef>& group, const MaterialRef& sprite,
                                          bool state, bool fast)
{
    // The arrays are shared objects: keep this one alive while the routine runs.
    const engine::Array<MaterialRef> materials = group;
    const MaterialRef own = sprite;
    if (!AllPresent(materials, "a group's routine"))
        co_return;
    // The first material's colour is written to the whole group and to the sprite, so they take on
    // its red, green and blue too.
    engine::Color c = materials[0]->GetColor("_Color");
    auto write = [&] {
        for (size_t i = 0; i < materials.Length(); ++i)
            Write(materials[i].get(), c);
        Write(own.get(), c);
    };
    if (fast)
    {
        c.a = state ? kLit : kDark;
        write();
        co_return;
    }
    while (Going(c, state))
    {
        Step(c, nullptr, state);
        write();
        co_await engine::NextFrame{};
    }
}

engine::Routine CutsceneIntro::firstStep(bool state, bool fast)
{
    if (!Present({FirstMatSprite.get()}, "firstStep"))
        co_return;
    co_await PlainGroup(FirstMatSkeleton, FirstMatSprite, state, fast);
}

engine::Routine CutsceneIntro::fifthStep(bool state, bool fast)
{
    co_await PlainGroup(ThirdMatSkeleton, nullptr, state, fast);
}

// `first` is 0 for the second step and 2 for the third, which gives elements 0 and 1 or 2 and 3.
// Element 7 is shared with fourthStep, so the array needs at least eight entries. The local copies
// keep the materials alive, as the raw pointers are used again after each frame's wait.
engine::Routine CutsceneIntro::PairGroup(size_t first, bool state, bool fast)
{
    const engine::Array<MaterialRef> second = SecondMatSkeleton;
    const MaterialRef sprite = SecondMatSprite;
    engine::Material* a = At(second, first);
    engine::Material* b = At(second, first + 1);
    engine::Material* shared = At(second, 7);
    if (!Present({a, b, shared, sprite.get()}, first == 0 ? "secondStep" : "thirdStep"))
        co_return;
    engine::Color c = a->GetColor("_Color");
    // `c2` goes on from the sprite's present alpha: the second step takes it from 0.4 to about
    // 0.267, the third on to about 0.133.
    engine::Color c2 = sprite->GetColor("_Color");
    if (fast)
    {
        // The sprite and the shared material are left alone here; in fast mode it is fourthStep
        // that sets them.
        c.a = state ? kLit : kDark;
        Write(a, c);
        Write(b, c);
        co_return;
    }
    while (Going(c, state))
    {
        Step(c, &c2, state);
        Write(a, c);
        Write(b, c);
        // While darkening, the sprite keeps its colour and only the shared material moves; sixStep
        // darkens the sprite later.
        if (state)
            Write(sprite.get(), c2);
        Write(shared, c2);
        co_await engine::NextFrame{};
    }
}

engine::Routine CutsceneIntro::secondStep(bool state, bool fast) { co_await PairGroup(0, state, fast); }

engine::Routine CutsceneIntro::thirdStep(bool state, bool fast) { co_await PairGroup(2, state, fast); }

// Works on elements 4, 5 and 6. When lighting, it covers the last third for the sprite and the
// shared material, about 0.133 to 0.
engine::Routine CutsceneIntro::fourthStep(bool state, bool fast)
{
    const engine::Array<MaterialRef> second = SecondMatSkeleton;
    const MaterialRef sprite = SecondMatSprite;
    engine::Material* group[] = {At(second, 4), At(second, 5), At(second, 6)};
    engine::Material* shared = At(second, 7);
    if (!Present({group[0], group[1], group[2], shared, sprite.get()}, "fourthStep"))
        co_return;
    engine::Color c = group[0]->GetColor("_Color");
    engine::Color c2 = sprite->GetColor("_Color");
    auto writeGroup = [&] {
        for (engine::Material* m : group)
            Write(m, c);
    };
    if (fast)
    {
        c.a = state ? kLit : kDark;
        writeGroup();
        Write(sprite.get(), c);
        Write(shared, c);
        co_return;
    }
    while (Going(c, state))
    {
        Step(c, &c2, state);
        writeGroup();
        if (state)
            Write(sprite.get(), c2);
        Write(shared, c2);
        co_await engine::NextFrame{};
    }
    // From a lit start the loop has moved the shared material only to about 0.133; this gives it
    // the group's dark colour, near 0.4.
    if (!state)
        Write(shared, c);
}

// Darkens the sprite that the gradual darkening steps left lit. The shared material is written
// once at the end, even if the sprite was already dark and the loop never ran.
engine::Routine CutsceneIntro::sixStep()
{
    const MaterialRef sprite = SecondMatSprite;
    const engine::Array<MaterialRef> second = SecondMatSkeleton;
    engine::Material* shared = At(second, 7);
    if (!Present({sprite.get(), shared}, "sixStep"))
        co_return;
    engine::Color c = sprite->GetColor("_Color");
    while (Going(c, false))
    {
        Step(c, nullptr, false);
        Write(sprite.get(), c);
        co_await engine::NextFrame{};
    }
    Write(shared, c);
}

// Moves the light from the three tent groups to the ThirdMatSkeleton group; the first group is not
// touched. `onLoad` is passed on as `fast`, so the tints reach their end values without a fade.
void CutsceneIntro::ShowCannonLight(bool onLoad)
{
    for (SoftLight* glow : {LightCannon1.Get(), LightCannon2.Get(), LightTotem1.Get(), LightTotem2.Get()})
        if (glow)
            glow->Init();
    StartRoutine("secondStep", secondStep(false, onLoad));
    StartRoutine("thirdStep", thirdStep(false, onLoad));
    StartRoutine("fourthStep", fourthStep(false, onLoad));
    StartRoutine("fifthStep", fifthStep(true, onLoad));
}

// CutsceneOutro::sceneDelay calls this; the two routines run side by side and nobody waits for
// them.
void CutsceneIntro::TurnOffAll()
{
    StartRoutine("sixStep", sixStep());
    StartRoutine("firstStep", firstStep(false, false));
}

} // namespace InteractableObjects::Location7
