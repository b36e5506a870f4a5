#pragma once
// The antagonist's entrance on the fourth screen, shown once per game.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class SaveHelper1_4;

class Cutscene14 : public engine::Behaviour
{
    ENGINE_CLASS(Cutscene14, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Antagonist;
    engine::Handle<::Location1_::SaveHelper1_4> SaveHelper;
    engine::Handle<SoundHelperObject> SoundHelper;
};

} // namespace Location1_
