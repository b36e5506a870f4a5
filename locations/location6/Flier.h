/*
 * Declares a prop whose list of tap animations is set up as data, while its place in that list is
 * kept per object, so two such props advance independently.
 */
#pragma once
// A flying prop that plays its tap animations in turn.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Flier : public InteractableObjectMini
{
    ENGINE_CLASS(Flier, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Array<std::string> Animations;
    std::string IdleAnimation;

private:
    void OnComplete(engine::TrackEntry* entry);

    // Handed to TapInTurn::Tap together with _t at an unblocked click.
    int _currAnim = 0;
    float _t = 0.0f;
};

} // namespace location6
