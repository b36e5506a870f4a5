#pragma once
// Base of game components that adjust bones or bone objects of a skeleton every advance. While
// enabled it joins the first skeleton component up its parent chain (derived classes that override
// OnEnable/OnDisable call these first); that skeleton calls DoUpdate after its animations were
// applied and before override bones are read, so objects moved here drive their bones this frame.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{

class SkeletonComponent;

class SkeletonUtilityConstraint : public Behaviour
{
    ENGINE_CLASS(SkeletonUtilityConstraint, Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoUpdate() = 0;

    SkeletonComponent* GetSkeleton() const { return _skeleton.Get(); }

private:
    Handle<SkeletonComponent> _skeleton;
};

} // namespace engine
