/*
 * Runs the tap reaction as a cycle: a click plays the next animation and clears Usable, and a
 * completion on the skeleton sets it again and picks the next resting loop. The resting loops
 * report completion too, so that choice is made again after each pass.
 */
#include "locations/location6/Zukoplayer.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Zukoplayer, "InteractableObjects.Location6.Zukoplayer")
{
    builder.Field("Animator", &Zukoplayer::Animator).DontSave();
    builder.Field("soundHelper", &Zukoplayer::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Zukoplayer::CollectionPrefab).DontSave();
    builder.Field("Animations", &Zukoplayer::Animations).DontSave();
    builder.Private("_collected", &Zukoplayer::_collected);
    builder.Private("_currAnim", &Zukoplayer::_currAnim).DontSave();
}

void Zukoplayer::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Zukoplayer::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
}

void Zukoplayer::OnMouseClick()
{
    if (Blocked())
        return;
    // Stands before the Usable test, so a tap during a reaction can still collect.
    CollectOnce(_collected, CollectionPrefab, "Zukoplayer");
    if (!Usable)
        return;
    const std::string animation = AnimationAt(Animations, _currAnim, *this);
    if (animation.empty())
        return;
    Play(Animator.Get(), 0, animation, false);
    // Built before the index moves on: index 0 plays zuk_click1, index 1 plays zuk_click2.
    Sound(soundHelper.Get(), "zuk_click" + std::to_string(_currAnim + 1));
    _currAnim = NextIndex(_currAnim, Animations.Items().size());
    Usable = false;
}

void Zukoplayer::OnComplete(engine::TrackEntry*)
{
    // Draws from 0 to 5 choose the scratch, about 12 in 100.
    if (engine::Random::Range(0, 50) < 6)
    {
        Play(Animator.Get(), 0, "scratch", true);
        Sound(soundHelper.Get(), "scratch");
    }
    else
        Play(Animator.Get(), 0, "idle", true);
    Usable = true;
}

} // namespace location6
