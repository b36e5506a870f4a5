#include "locations/location6/Cutscene.h"

#include "core/character/PlayerCharacter.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location6/Dragonfly.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Cutscene, "Location6.Cutscene")
{
    builder.Field("Fly1", &Cutscene::Fly1).DontSave();
    builder.Field("Fly2", &Cutscene::Fly2).DontSave();
    builder.Field("Play", &Cutscene::Play);
}

namespace
{

// The player's intro offset: far to the left while the intro frames it.
constexpr float kIntroShift = 50.0f;

} // namespace

void Cutscene::Awake()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    _playerStart = p->GetTransform()->position();
    _playerStartKnown = true;
    // The intro's first shift, made before anything starts: the player's own start-up takes the
    // location's first checkpoint, which must already see the player where the intro puts it. A
    // restore then writes the saved position over it.
    if (Play)
        PlacePlayer(-kIntroShift);
}

void Cutscene::PlacePlayer(float dx)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    engine::Transform* t = p->GetTransform();
    if (!_playerStartKnown)
    {
        _playerStart = t->position();
        _playerStartKnown = true;
    }
    t->SetPosition(_playerStart + engine::Vector3{dx, 0.0f, 0.0f});
}

void Cutscene::Start()
{
    if (!Play)
    {
        // A restored later save: a player that no save moved goes back from the intro's shift.
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (p && _playerStartKnown && p->GetTransform()->position() == _playerStart + engine::Vector3{-kIntroShift, 0.0f, 0.0f})
            PlacePlayer(0.0f);
        SetFlying();
        return;
    }
    StartRoutine(IntroAutosave::Run());
    StartRoutine("IntroSequence", IntroSequence());
}

void Cutscene::SetFlying()
{
    for (const auto& fly : {Fly1, Fly2})
        if (Dragonfly* f = fly.Get())
            f->Active = true;
}

engine::Routine Cutscene::IntroSequence()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(14.0f, false);
    PlacePlayer(-kIntroShift);
    co_await engine::WaitForSeconds(1.5);
    Call("intro1", false);
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this,
                  [this](engine::TrackEntry* e) { return OnIntroComplete(e); });
    co_await engine::NextFrame();
    PlacePlayer(0.0f);
    co_await engine::WaitForSeconds(11.0);
    Play = false;
}

bool Cutscene::OnIntroComplete(engine::TrackEntry* entry)
{
    if (!IsBodyAnimation(entry, "intro1"))
        return false;
    SetFlying();
    Call("idle", false);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    return true;
}

} // namespace location6
