#pragma once
// The mill that holds the plate creature; both gear boards solved, it jams and breaks, freeing it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class Plate;

class MillController : public engine::Behaviour
{
    ENGINE_CLASS(MillController, engine::Behaviour)

public:
    void Start() override;
    void Crush();
    bool Crushed() const { return _crushed; }

    engine::Handle<engine::SkeletonAnimation> ForwardAnimator;
    engine::Handle<engine::SkeletonAnimation> BackAnimator;
    engine::Handle<engine::SkeletonAnimation> VirusAnimator;
    engine::Handle<location1pp::Plate> Plate;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool _crushed = false;
};

} // namespace location1pp
