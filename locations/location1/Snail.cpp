/*
 * Keeps the snail animated without looping clips: whatever clip completes, the handler starts the
 * idle once more. A tap replaces the idle with the current action and clears Usable, so further
 * taps are ignored until a completion sets it again.
 */
#include "locations/location1/Snail.h"

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Snail, "InteractableObjects.Location1.Snail")
{
    builder.Field("Animator", &Snail::Animator);
    builder.Field("SoundHelper", &Snail::SoundHelper);
    builder.Private("_animations", &Snail::_animations);
    builder.Private("_currentAction", &Snail::_currentAction);
    builder.Private("_hinted", &Snail::_hinted);
}

Snail::Snail() : _animations(engine::Array<std::string>::Of({"action_1", "action_2"})) {}

void Snail::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Snail::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", false);
}

void Snail::OnMouseClick()
{
    if (!Usable)
        return;
    Usable = false;
    _hinted = true;
    // The same index picks the clip and the sound suffix, but they count differently: index 1
    // plays action_2 with click1.
    skeleton::Play(Animator.Get(), 0, _animations[static_cast<size_t>(_currentAction)], false);
    critters::Sound(SoundHelper.Get(), "click" + std::to_string(_currentAction));
    // Flipping after both uses keeps the index at 0 or 1, the valid range of _animations.
    _currentAction = _currentAction == 0 ? 1 : 0;
}

void Snail::OnComplete(engine::TrackEntry*)
{
    skeleton::Play(Animator.Get(), 0, "idle", false);
    Usable = true;
}

} // namespace location1
