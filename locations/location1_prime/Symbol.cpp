/*
 * Handles finding one rune and clearing the dirt that may cover it. A tap starts runeClick, which
 * blocks input globally, plays the body's and the rune's animations and subscribes to the rune's
 * completion; OnComplete then lifts the block and reports Index to the maze. Separately, EraseDirt
 * hides the dirt at once or through a fade, and the collider is enabled along with it.
 */
#include "locations/location1_prime/Symbol.h"

#include <string>

#include "core/character/PlayerShell.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Maze.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Symbol, "Location1_.Symbol")
{
    builder.Field("Cutscene", &Symbol::Cutscene).DontSave();
    builder.Field("Index", &Symbol::Index).DontSave();
    builder.Field("Maze", &Symbol::Maze).DontSave();
    builder.Field("Collider", &Symbol::Collider).DontSave();
    builder.Field("Dirt", &Symbol::Dirt).DontSave();
    builder.Field("Animator", &Symbol::Animator).DontSave();
    builder.Field("SoundHelper", &Symbol::SoundHelper).DontSave();
    builder.Private("SpriteDirt", &Symbol::SpriteDirt).DontSave();
}

namespace
{

bool BodyIdles()
{
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    const std::string idle = CharacterUtils::GetValueFromDictionary("idle");
    // Current yields an empty name when no animation plays, so without the empty check a failed
    // lookup would count as idling.
    return body && !idle.empty() && spine::Current(body) == idle;
}

void Tint(engine::SpriteRenderer* r, float alpha)
{
    if (r)
        r->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

} // namespace

void Symbol::OnMouseClick()
{
    if (_clicking || !Usable || !BodyIdles())
        return;
    StartRoutine(runeClick());
}

engine::Routine Symbol::runeClick()
{
    // Usable stays true during the turn below, so this flag is what stops a second tap from
    // starting the routine again.
    _clicking = true;
    calls::SetGlobalBlocked(true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        const float px = p->GetTransform()->position().x;
        const float rx = GetTransform()->position().x;
        // True when the body faces away: at x 5 with the rune at x 2, a right-facing body turns
        // first and gets half a second for it.
        if ((px > rx && p->RightOriented) || (px < rx && !p->RightOriented))
        {
            calls::Body("turn");
            co_await engine::WaitForSeconds{0.5};
        }
    }
    Usable = false;
    calls::Body("find_rune", true);
    // The maze hears of this rune only in OnComplete, so the count read here dates from before
    // this find.
    if (Location1_::Maze* m = Maze.Get(); m && m->ActiveRunes() == 2)
        if (Cutscene15* c = Cutscene.Get())
            c->SetRunes();
    if (engine::Collider2D* c = Collider.Get())
        engine::Engine::Destroy(c);
    // Index counts from 0 but the animation names from 1: Index 0 plays "rune_1".
    spine::Set(Animator.Get(), 0, "rune_" + std::to_string(Index + 1), false);
    calls::Sound(SoundHelper.Get(), "click");
    calls::Sound(SoundHelper.Get(), calls::IsGirl() ? "find_girl" : "find_cube");
    _completeToken = spine::OnComplete(Animator.Get(), this, &Symbol::OnComplete);
    co_await engine::NextFrame{};
}

void Symbol::OnComplete(engine::TrackEntry*)
{
    calls::SetGlobalBlocked(false);
    // Dropped after the first completion, so the rune is reported to the maze once.
    spine::DropComplete(Animator.Get(), _completeToken);
    if (Location1_::Maze* m = Maze.Get())
        m->OnButton(Index);
}

void Symbol::EraseDirt(bool fast)
{
    engine::GameObject* dirt = Dirt.Get();
    if (!dirt)
        return;
    if (!fast)
    {
        SpriteDirt = dirt->GetComponent<engine::SpriteRenderer>();
        StartRoutine(EraseDirtRoutine());
        return;
    }
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(true);
    Tint(dirt->GetComponent<engine::SpriteRenderer>(), 0.0f);
    dirt->SetActive(false);
}

engine::Routine Symbol::EraseDirtRoutine()
{
    float alpha = 1.0f;
    while (alpha > 0.0f)
    {
        Tint(SpriteDirt.Get(), alpha);
        co_await engine::NextFrame{};
        // Alpha falls by 2 per second, so the fade lasts about half a second whatever the frame
        // rate.
        alpha -= 2.0f * engine::Time::deltaTime();
    }
    Tint(SpriteDirt.Get(), 0.0f);
    if (engine::GameObject* dirt = Dirt.Get())
        dirt->SetActive(false);
    // Must follow the deactivation, because TryEnable does nothing while the dirt is still active.
    TryEnable();
}

void Symbol::TryEnable()
{
    engine::GameObject* dirt = Dirt.Get();
    if (dirt && dirt->ActiveSelf())
        return;
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(true);
}

} // namespace Location1_
