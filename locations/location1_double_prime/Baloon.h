#pragma once
// The hot-air balloon: a jar set down at its cap is boiled empty; exactly 4 units make it fly away
// and free the way to the radio.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
}

namespace location1pp
{

class SaveHelper;

class Baloon : public engine::Behaviour
{
    ENGINE_CLASS(Baloon, engine::Behaviour)

public:
    void Start() override;
    void OnEnable() override;
    void ProcessFly();
    bool Gone() const { return _gone; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location1pp::SaveHelper> SaveHelper;
    engine::Array<engine::Handle<engine::Collider2D>> ToDisable;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::GameObject> ToActivate;

private:
    engine::Routine Fly();
    void DisableColliders();

    bool _gone = false;
};

} // namespace location1pp
