#pragma once
// A skeleton drawn as an interface graphic (panels, buttons); it animates like a world skeleton
// (see SkeletonComponent). Initialize(true) rebuilds it, for example after its data changed.

#include "engine/skeleton/SkeletonComponent.h"

namespace engine
{

class SkeletonGraphic : public SkeletonComponent
{
    ENGINE_CLASS(SkeletonGraphic, SkeletonComponent)

public:
    bool IsInterface() const override { return true; }
};

} // namespace engine
