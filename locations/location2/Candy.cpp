/*
 * Runs a candy's answer to a use: the player sings, the monster is told which candy was chosen,
 * and a routine fades the glow in. RemoveGlow runs the same fade backwards after an extra pause.
 * Once the monster reports its puzzle solved, the candy stops being usable.
 */
#include "locations/location2/Candy.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location2/Monster.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Candy, "InteractableObjects.Location2.Candy")
{
    builder.Field("Monster", &Candy::Monster).DontSave();
    builder.Field("TypeOfCandy", &Candy::TypeOfCandy).DontSave();
    builder.Field("ConnectsToMustache", &Candy::ConnectsToMustache).DontSave();
    builder.Field("Index", &Candy::Index).DontSave();
    builder.Field("GlowSp", &Candy::GlowSp).DontSave();
    builder.Field("SoundHelper", &Candy::SoundHelper).DontSave();
}

void Candy::Start()
{
    InteractableObject::Start();
    // The callback holds a handle instead of a bare this, so a candy destroyed before the puzzle
    // is solved is skipped and not written to.
    engine::Handle<Candy> self(this);
    if (location2::Monster* m = Monster.Get())
        m->OnSolved.Add([self] {
            if (Candy* c = self.Get())
                c->Usable = false;
        });
}

void Candy::SetCollider(bool on)
{
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void Candy::OnUse()
{
    InteractableObject::OnUse();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->AnimationCall.Invoke("singing", true, 0.0f);
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent(p->CurrentPlayerState() == PlayerState::CubeHead ? "singing_cube" : "singing_girl");
    }
    if (location2::Monster* m = Monster.Get())
        m->HandleCandyClick(this);
    StartRoutine(Glow(true));
}

// Waits 1 s, plays the tone, then fades for 0.5 s in either direction. Alpha is 2t when appearing
// and 1 - 2t when vanishing, so both pass 0.5 at t = 0.25.
engine::Routine Candy::Glow(bool appear)
{
    co_await engine::WaitForSeconds(1.0);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("tone_candy");
    // Time is measured from this start and not summed frame by frame, so the fade keeps its length
    // at any frame rate.
    const double start = engine::Time::timeAsDouble();
    auto apply = [this, appear](float t) {
        if (engine::SpriteRenderer* g = GlowSp.Get())
            g->SetColor(engine::Color::White().WithAlpha(appear ? 2.0f * t : 1.0f - 2.0f * t));
    };
    for (float t = 0.0f; t < 0.5f; t = static_cast<float>(engine::Time::timeAsDouble() - start))
    {
        apply(t);
        co_await engine::NextFrame();
    }
    // The last frame falls short of the end; without this the glow would stay faintly on (or off).
    apply(0.5f);
}

void Candy::RemoveGlow() { StartRoutine(UnGlowDelayed()); }

// The pause adds to the one inside Glow: the fade-out begins about 1.5 s after RemoveGlow, with
// the tone sounding at its start.
engine::Routine Candy::UnGlowDelayed()
{
    co_await engine::WaitForSeconds(0.5);
    co_await Glow(false);
}

} // namespace location2
