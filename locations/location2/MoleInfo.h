#pragma once
// One mole figure the machine can place, and the figures of one key. `MoleInfos` holds a shared
// array: a copy taken out of the machine's table changes the table's own elements.

#include <string>

#include "engine/object/Handle.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

struct MoleInfo
{
    ENGINE_STRUCT(MoleInfo)

public:
    bool WasSet = false;
    engine::Handle<engine::SkeletonAnimation> Animator;
    std::string AnimationRun;
    std::string PopAnimation;
    std::string IdleAnimation;
};

struct MoleInfos
{
    ENGINE_STRUCT(MoleInfos)

public:
    engine::Array<MoleInfo> Infos;
};

} // namespace location2
