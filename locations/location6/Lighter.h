/*
 * Declares a prop with its own click handler and a private OnComplete whose signature fits
 * ListenComplete; the skeleton and sound are held by handles, so forward declarations are enough
 * here.
 */
#pragma once
// A prop that flares up when tapped.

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

class Lighter : public InteractableObjectMini
{
    ENGINE_CLASS(Lighter, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location6
