#pragma once
// The fireplace that turns when the cabinet is solved and reveals the owl and the power glove.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class Fireplace : public engine::Behaviour
{
    ENGINE_CLASS(Fireplace, engine::Behaviour)

public:
    static constexpr size_t kGloveEntry = 2;

    void Start() override;

    void StartAnim();
    void GloveTaken() { _gloveTaken = true; }
    bool Opened() const { return _opened; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<engine::Handle<engine::GameObject>> ToSetActive;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Reveal();
    void ShowAll();

    bool _opened = false;
    bool _gloveTaken = false;
};

} // namespace location2
