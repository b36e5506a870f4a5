/*
 * Plays a short song on a click: Playing starts "sing2" on the figures listed in kSong, one after
 * another, and each figure falls back to its looping "idle" through the completion listener that
 * Start gave it. _animating is the lock that keeps a second click from starting the song again
 * while it runs.
 */
#include "locations/location2/Hints.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Hints, "InteractableObjects.Location2.Hints")
{
    builder.Field("HintAnimators", &Hints::HintAnimators).DontSave();
    builder.Field("SoundHelper", &Hints::SoundHelper).DontSave();
    builder.Private("_animating", &Hints::_animating);
}

namespace
{
// The figures that sing, in singing order, and the wait after each.
constexpr std::pair<size_t, double> kSong[] = {{0, 0.9}, {2, 0.96666}, {3, 1.0}, {6, 1.0}};
} // namespace

engine::SkeletonAnimation* Hints::Figure(size_t i) const
{
    return i < HintAnimators.Length() ? HintAnimators[i].Get() : nullptr;
}

// The lock is released only at the end of Playing, so one left set by a song that never got there
// would block every later click.
void Hints::OnEnable() { _animating = false; }

void Hints::Start()
{
    InteractableObject::Start();
    for (const auto& [i, wait] : kSong)
    {
        engine::SkeletonAnimation* figure = Figure(i);
        if (!figure || !figure->GetAnimationState())
            continue;
        engine::Handle<engine::SkeletonAnimation> f(figure);
        figure->GetAnimationState()->OnComplete.Add([f](engine::TrackEntry*) {
            if (f && PlayingOn(f.Get()) == "sing2")
                Play(f.Get(), "idle", true);
        });
    }
    for (const auto& figure : HintAnimators)
        Play(figure.Get(), "idle", true);
}

void Hints::OnMouseClick()
{
    if (_animating)
        return;
    _animating = true;
    StartRoutine("Playing", Playing());
}

engine::Routine Hints::Playing()
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("new_hint_monsters");
    // Each wait runs from one figure's start to the next: they begin at 0, 0.9, 1.86666 and
    // 2.86666 seconds, and the lock opens at 3.86666.
    for (const auto& [i, wait] : kSong)
    {
        Play(Figure(i), "sing2", false, 0.0f);
        co_await engine::WaitForSeconds(wait);
    }
    _animating = false;
}

} // namespace location2
