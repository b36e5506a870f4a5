#pragma once
// The wave machine by the pond: each press of its button steps the pond's waves 0, 1, 2, 3 and
// back to 0; it goes dark for good once a mug has been filled at the strongest waves.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Water;

class WaveSwitcher : public InteractableObject
{
    ENGINE_CLASS(WaveSwitcher, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    void Block();
    void SwitchState();
    void OnComplete(engine::TrackEntry* entry);
    int State() const { return _currentState; }
    bool Blocked() const { return _blocked; }

    engine::Handle<::Location1_::Water> Water;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void SwitchColliders(bool on);
    engine::Routine AwaitUse();

    bool _waveSwitching = false;
    int32_t _currentState = 0;
    bool _blocked = false;
};

} // namespace Location1_
