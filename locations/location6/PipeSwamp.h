/*
 * Declares a prop with two entry points for its reaction: the click that starts it and the
 * skeleton's completion event that ends it.
 */
#pragma once
// A swamp pipe that puffs when tapped.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class PipeSwamp : public InteractableObjectMini
{
    ENGINE_CLASS(PipeSwamp, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    // Registered by Start, and reached by the idle loop's cycles as well.
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location6
