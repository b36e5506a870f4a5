// The opening of the last location and its timed subtitle lines.

#include "core/character/PlayerCharacter.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "frontend/cutscenes/TextUnderlay.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/EvilGuy.h"
#include "locations/location1_double_prime/IntroCutscene.h"
#include "locations/location1_double_prime/Subtitles.h"

namespace location1pp
{

// Plays the location's opening until its Play flag is cleared, and runs subtitle lines off a
// clock. IntroCutscene either reveals the location at once or starts the autosave and cutscene
// routines; the cutscene ends by leaving two callbacks on the player's skeleton, one for the
// reveal and one for releasing the input. Subtitles works apart from it: enabling it starts a
// clock that launches a separate fade per line, with Start, Duration and Phrase matched by index.
ENGINE_DEFINE_CLASS(IntroCutscene, "Location1__.IntroCutscene")
{
    builder.Field("Evil", &IntroCutscene::Evil).DontSave();
    builder.Field("ToActivate", &IntroCutscene::ToActivate).DontSave();
    builder.Field("Bubble", &IntroCutscene::Bubble).DontSave();
    builder.Field("PlayerStart", &IntroCutscene::PlayerStart).DontSave();
    // Saved, so a load after the intro has begun takes the short branch in Start.
    builder.Field("Play", &IntroCutscene::Play);
}

ENGINE_DEFINE_CLASS(Subtitles, "Location1__.Subtitles")
{
    builder.Field("Start", &Subtitles::Start);
    builder.Field("Duration", &Subtitles::Duration);
    builder.Field("Phrase", &Subtitles::Phrase).DontSave();
}

// ---- IntroCutscene ----

void IntroCutscene::Start()
{
    if (!Play)
    {
        Show(ToActivate.Get(), true);
        return;
    }
    StartRoutine(IntroAutosave::Run());
    StartRoutine("intro", CutsceneRoutine());
}

engine::Routine IntroCutscene::CutsceneRoutine()
{
    SetGlobalBlocked(true);
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        player->SetCutsceneState(15.6f, false);
    // Boss and player wait 50 units to the side through the one-second idle and the first two
    // frames of their intro animations, and are then put in their places together.
    const engine::Vector3 aside = engine::Vector3::Right() * 50.0f;
    if (EvilGuy* boss = Evil.Get())
        boss->BossTransform()->Translate(aside);
    if (engine::Transform* player = PlayerTransform())
        player->Translate(aside);
    BodyCall("idle", false);
    co_await engine::WaitForSeconds(1.0);

    BodyCall("intro", false);
    if (EvilGuy* boss = Evil.Get())
        boss->Intro();
    Play = false;
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    if (EvilGuy* boss = Evil.Get())
        boss->BossTransform()->SetLocalPosition(engine::Vector3::Zero());
    if (engine::Transform* player = PlayerTransform())
        player->SetPosition(PlayerStart);
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    // The callbacks are attached after the intro has been started and the two frames have passed,
    // so they go on the skeleton that is current at that point. Each removes itself by returning
    // true once its event or completion has come.
    OnEventUntil(body, this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (!Contains(e.Name(), "copter"))
            return false;
        Show(ToActivate.Get(), true);
        return true;
    });
    OnCompleteUntil(body, this, [this](engine::TrackEntry* e) {
        if (!IsBodyKey(e, "intro"))
            return false;
        SetGlobalBlocked(false);
        Show(Bubble.Get(), true);
        return true;
    });
}

// ---- Subtitles ----

namespace
{

// How early before its start a line may show.
constexpr float kEarly = 0.1f;

void Tint(engine::Text* line, float alpha)
{
    if (line)
        line->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

} // namespace

// Rewinds to the first line, so enabling the object again replays the subtitles from the
// beginning.
void Subtitles::OnEnable()
{
    _index = 0;
    StartRoutine("clock", ClockRoutine());
}

engine::Routine Subtitles::ClockRoutine()
{
    float clock = 0.0f;
    while (static_cast<size_t>(_index) < Phrase.Length())
    {
        clock += engine::Time::deltaTime();
        const size_t i = static_cast<size_t>(_index);
        // A line whose start a long frame jumped over still shows, late, rather than stalling every
        // later line.
        if (i < Start.Length() && clock >= Start[i] - kEarly)
        {
            if (engine::Text* first = Phrase[0].Get())
                TextUnderlay::Set(first, true);
            const float duration = i < Duration.Length() ? Duration[i] : 0.0f;
            // The fade runs as its own routine, so the clock keeps counting and neighbouring lines
            // may overlap.
            StartRoutine(FadeRoutine(Phrase[i], duration));
            ++_index;
        }
        else if (i >= Start.Length())
            co_return;
        co_await engine::NextFrame();
    }
}

// The duration includes both one-second fades: a line of 5 seconds fades in for 1, holds for 3 and
// fades out for 1.
engine::Routine Subtitles::FadeRoutine(engine::Handle<engine::Text> line, float duration)
{
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        Tint(line.Get(), progress);
        progress += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    Tint(line.Get(), 1.0f);
    co_await engine::WaitForSeconds(duration - 2.0f);
    while (progress > 0.0f)
    {
        progress -= engine::Time::deltaTime();
        // The last step usually takes progress below zero, so alpha is held at 0.
        Tint(line.Get(), progress > 0.0f ? progress : 0.0f);
        co_await engine::NextFrame();
    }
}

} // namespace location1pp
