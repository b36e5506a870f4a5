#pragma once
// The clue picture on the wall: tapped, four of its figures sing in turn.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Hints : public InteractableObjectMini
{
    ENGINE_CLASS(Hints, InteractableObjectMini)

public:
    void OnEnable() override;
    void Start() override;
    void OnMouseClick() override;

    engine::Array<engine::Handle<engine::SkeletonAnimation>> HintAnimators;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Playing();
    engine::SkeletonAnimation* Figure(size_t i) const;

    bool _animating = false;
};

} // namespace location2
