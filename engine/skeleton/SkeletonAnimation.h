#pragma once
// A skeleton drawn in the world, on its object's transform (see SkeletonComponent).

#include "engine/skeleton/SkeletonComponent.h"

namespace engine
{

class SkeletonAnimation : public SkeletonComponent
{
    ENGINE_CLASS(SkeletonAnimation, SkeletonComponent)
};

} // namespace engine
