/*
 * Describes a door that opens once: the saved _opened flag lets Start rebuild the open state after
 * a load.
 */
#pragma once
// The yard door that opens a second after the first knock.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class Window1Door : public InteractableObject
{
    ENGINE_CLASS(Window1Door, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    bool Opened() const { return _opened; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> ToSetActive;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void CheckoutSave();
    // Waits a second between the knock and the opening, so it has to be run through StartRoutine.
    engine::Routine Knock();

    bool _opened = false;
};

} // namespace location2
