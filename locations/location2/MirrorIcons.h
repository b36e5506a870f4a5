#pragma once
// The three icons beside the mirror that show which of the book, whistle and glove effects are on.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class MirrorIcons : public engine::Behaviour
{
    ENGINE_CLASS(MirrorIcons, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<engine::SkeletonAnimation> Animator1;
    engine::Handle<engine::SkeletonAnimation> Animator2;
    engine::Handle<engine::SkeletonAnimation> Animator3;

private:
    bool _book = false;
    bool _whistle = false;
    bool _glove = false;
};

} // namespace location2
