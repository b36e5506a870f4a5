/*
 * Joins the component to the first skeleton up its parent chain on enable and leaves that same
 * skeleton on disable; without one the handle stays null and there is nothing to leave.
 */
#include "engine/skeleton/SkeletonUtilityConstraint.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine
{

ENGINE_DEFINE_CLASS(SkeletonUtilityConstraint, "Engine.SkeletonUtilityConstraint") {}

void SkeletonUtilityConstraint::OnEnable()
{
    SkeletonComponent* s = GetGameObject() ? GetGameObject()->GetComponentInParent<SkeletonComponent>(true) : nullptr;
    _skeleton = s;
    if (s)
        s->Attach(this);
}

void SkeletonUtilityConstraint::OnDisable()
{
    if (SkeletonComponent* s = _skeleton.Get())
        s->Detach(this);
    _skeleton.Reset();
}

} // namespace engine
