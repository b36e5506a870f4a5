#pragma once
// The pouring stand's button: pours from the jar on the source place into the other jar, as much
// as fits.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class HandObjectPlaceLightup;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class Jar;

class Button : public InteractableObject
{
    ENGINE_CLASS(Button, InteractableObject)

public:
    void OnMouseClick() override;
    void OnUse() override;
    // Pours from the jar on From into the other one.
    void Pour();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location1pp::Jar> Jar;
    engine::Handle<location1pp::Jar> BigJar;
    engine::Handle<HandObjectPlaceLightup> From;
    engine::Handle<HandObjectPlaceLightup> To;
};

} // namespace location1pp
