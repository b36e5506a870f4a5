#pragma once
// One of the monster's three moustaches: which candy it holds and which one is right for it.

#include <memory>

#include "engine/collections/IntToStringDictionary.h"
#include "engine/object/Handle.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class Mustache
{
    ENGINE_RECORD(Mustache)

public:
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::IntToStringDictionary CandyToAnimationTake;
    engine::IntToStringDictionary CandyToAnimationUnTake;
    int ConnectedToCandy = -1;
    int CorrectCandy = 0;

    // Plays the take (or untake) animation of that candy once; a map without the candy skips it.
    void PlayFor(int candy, bool take) const;
};

} // namespace location2
