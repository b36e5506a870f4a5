#pragma once
// An ambient creature that only idles, tinted by a designer colour.

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class Helicrab : public engine::Behaviour
{
    ENGINE_CLASS(Helicrab, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Color ToSet = engine::Color::White();
};

} // namespace Location1_
