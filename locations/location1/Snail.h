#pragma once
// A snail that plays its two actions in turn when tapped.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class Snail : public InteractableObjectMini
{
    ENGINE_CLASS(Snail, InteractableObjectMini)

public:
    Snail();
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Array<std::string> _animations;
    int _currentAction = 0;
    bool _hinted = false;
};

} // namespace location1
