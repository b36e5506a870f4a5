/*
 * Declares a usable sprayer with its own start, use, hover and click handling, whose two skeleton
 * listeners are members and so last as long as it does.
 */
#pragma once
// The perfume sprayer whose smell makes the insect fly.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Komar;

class Perfume : public InteractableObject
{
    ENGINE_CLASS(Perfume, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    // The full path is needed because the member's name hides the class Komar here.
    engine::Handle<::InteractableObjects::Location3::Komar> Komar;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool InsectBusy() const;

    SkeletonListener _completion;
    SkeletonListener _girl;
};

} // namespace InteractableObjects::Location3
