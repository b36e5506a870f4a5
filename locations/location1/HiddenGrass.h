#pragma once
// Creatures in the grass that duck when the player walks past and come out again once the player
// has gone; checked at every physics step.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1
{

class HiddenGrass : public engine::Behaviour
{
    ENGINE_CLASS(HiddenGrass, engine::Behaviour)

public:
    void Start() override;
    void FixedUpdate() override;

    engine::Array<float> AnimationDistances;
    engine::Array<engine::Handle<engine::Transform>> CountFrom;
    engine::Array<bool> Hidden;
    engine::Array<std::string> Animations;
    engine::Handle<engine::Transform> Transform;
    float yBorder = 2.0f;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Array<std::string> Sounds;

private:
    void Reveal(size_t i);
    engine::Routine ClearLater(size_t i);
};

} // namespace location1
