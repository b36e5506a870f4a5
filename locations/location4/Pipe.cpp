/*
 * Plays a pipe creature's clips and adds it to the collection once. Start sets the first idle and
 * the completion listener; after that each finished clip starts the next, while a click breaks in
 * with its own reaction and keeps Usable off until a clip ends.
 */
#include "locations/location4/Pipe.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Pipe, "InteractableObjects.Location4.Pipe")
{
    builder.Field("Animator", &Pipe::Animator).DontSave();
    builder.Field("CollectionPrefab", &Pipe::CollectionPrefab).DontSave();
    builder.Field("SoundHelper", &Pipe::SoundHelper).DontSave();
    builder.Private("_collected", &Pipe::_collected);
}

void Pipe::Start()
{
    InteractableObject::Start();
    Play(Animator.Get(), "idle", false);
    OnCompleteOf(Animator.Get(), this, &Pipe::OnComplete);
}

void Pipe::OnMouseClick()
{
    Usable = false;
    Play(Animator.Get(), "click", false);
    Sound(SoundHelper.Get(), "click");
    if (_collected)
        return;
    _collected = true;
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->AddToCollection(CollectionPrefab, "Pipe", false);
}

void Pipe::OnComplete(engine::TrackEntry*)
{
    Usable = true;
    // A draw below 15 out of 20 gives "idle", about three times in four; 17 gives "idle_focus".
    Play(Animator.Get(), engine::Random::Range(0.0f, 20.0f) < 15.0f ? "idle" : "idle_focus", false);
}

} // namespace location4
