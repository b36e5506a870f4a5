/*
 * Keeps a raven idling through a chain of one-shot animations and lets a tap break in with an
 * action. Each completion, of an idle or an action, picks the next idle at random and makes the
 * raven usable again.
 */
#include "locations/location1/Raven.h"

#include "core/input/InputController.h"
#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Raven, "InteractableObjects.Location1.Raven")
{
    builder.Field("Animator", &Raven::Animator);
    builder.Field("SoundHelper", &Raven::SoundHelper);
    builder.Private("_curActive", &Raven::_curActive);
    builder.Private("_activeAnims", &Raven::_activeAnims);
    builder.Field("CollectionPrefab", &Raven::CollectionPrefab);
    builder.Private("_collected", &Raven::_collected);
}

Raven::Raven() : _activeAnims(engine::Array<std::string>::Of({"action_1", "action_2"})) {}

void Raven::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Raven::OnComplete);
    ListenEvent(Animator.Get(), this, &Raven::OnEvent);
    // Played once rather than looped, since its completion is what starts the chain in OnComplete;
    // the listener must therefore already be attached.
    skeleton::Play(Animator.Get(), 0, "idle", false);
}

void Raven::OnMouseClick()
{
    InputController* input = InputController::Instance();
    if ((input && input->Blocked) || !Usable)
        return;
    Usable = false;
    // Animation and sound both use the index before it flips: 0 gives "action_1" with "click1", 1
    // gives "action_2" with "click2".
    skeleton::Play(Animator.Get(), 0, _activeAnims[static_cast<size_t>(_curActive)], false);
    critters::Sound(SoundHelper.Get(), _curActive == 0 ? "click1" : "click2");
    _curActive = _curActive == 0 ? 1 : 0;
    critters::CollectOnce(_collected, CollectionPrefab, "Raven");
}

void Raven::OnComplete(engine::TrackEntry*)
{
    int r = engine::Random::Range(0, 100);
    // A draw of 26 or more gives "idle" and 25 or less gives "idle2", so the second is the rarer
    // one.
    skeleton::Play(Animator.Get(), 0, r > 25 ? "idle" : "idle2", false);
    Usable = true;
}

void Raven::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    // Any event other than "Sound1" plays "idle2".
    critters::Sound(SoundHelper.Get(), e.Name() == "Sound1" ? "idle1" : "idle2");
}

} // namespace location1
