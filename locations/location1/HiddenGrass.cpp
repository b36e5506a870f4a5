/*
 * On each physics step, measures the player's horizontal distance to one anchor per creature, then
 * plays that creature's hide clip or, through Reveal, runs it backwards. Creature i uses entry i
 * of every array and skeleton track i + 1, because track 0 holds the shared idle. Hidden remembers
 * the current side, so a change fires once and not on every step.
 */
#include "locations/location1/HiddenGrass.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"

namespace location1
{

ENGINE_DEFINE_CLASS(HiddenGrass, "InteractableObjects.Location1.HiddenGrass")
{
    builder.Field("AnimationDistances", &HiddenGrass::AnimationDistances);
    builder.Field("CountFrom", &HiddenGrass::CountFrom);
    builder.Field("Hidden", &HiddenGrass::Hidden);
    builder.Field("Animations", &HiddenGrass::Animations);
    builder.Field("Transform", &HiddenGrass::Transform);
    builder.Field("yBorder", &HiddenGrass::yBorder);
    builder.Field("Animator", &HiddenGrass::Animator);
    builder.Field("SoundHelper", &HiddenGrass::SoundHelper);
    builder.Field("Sounds", &HiddenGrass::Sounds);
}

void HiddenGrass::Start() { skeleton::Play(Animator.Get(), 0, "idle", true); }

void HiddenGrass::FixedUpdate()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    engine::Vector3 player = p->GetTransform()->position();
    engine::Transform* grass = Transform.Get() ? Transform.Get() : GetTransform();
    if (std::fabs(grass->position().y - player.y) > yBorder)
        return;
    // The other arrays are indexed with the same i, so each needs at least as many entries as
    // AnimationDistances.
    for (size_t i = 0; i < AnimationDistances.Length(); ++i)
    {
        engine::Transform* from = CountFrom[i].Get();
        if (!from)
            continue;
        float dx = std::fabs(from->position().x - player.x);
        // With a distance of 1.5, a player at 1.4 hides the creature and one at 1.6 reveals it; at
        // exactly 1.5 nothing changes.
        if (dx < AnimationDistances[i] && !Hidden[i])
        {
            skeleton::Play(Animator.Get(), static_cast<int>(i) + 1, Animations[i], false);
            if (SoundHelperObject* s = SoundHelper.Get())
                s->OnSoundEvent(Sounds[i]);
            Hidden[i] = true;
        }
        else if (dx > AnimationDistances[i] && Hidden[i])
            Reveal(i);
    }
}

void HiddenGrass::Reveal(size_t i)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("show");
    Hidden[i] = false;
    engine::AnimationState* st = skeleton::State(Animator.Get());
    engine::TrackEntry* e = st ? st->GetCurrent(static_cast<int>(i) + 1) : nullptr;
    // A creature restored as hidden has nothing on its track to play backwards.
    if (!e)
        return;
    // Starting at 0.4 seconds and running at -1, the clip reaches its beginning after 0.4 seconds,
    // which is the wait in ClearLater.
    e->SetTimeScale(-1.0f);
    e->SetTrackTime(0.4f);
    StartRoutine(ClearLater(i));
}

engine::Routine HiddenGrass::ClearLater(size_t i)
{
    co_await engine::WaitForSeconds(0.4);
    // If the player came back during the wait, the track holds a new hide clip that must not be
    // cleared.
    if (!Hidden[i])
        skeleton::ClearTrack(Animator.Get(), static_cast<int>(i) + 1);
}

} // namespace location1
