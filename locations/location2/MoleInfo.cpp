/*
 * Registers one placeable figure, with its animations, and the group of figures that a single key
 * of the machine's table leads to.
 */
#include "locations/location2/MoleInfo.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MoleInfo, "InteractableObjects.Location2.MoleInfo")
{
    // MoleHole sets this at launch, and on load from the figure's MoleSave.
    builder.Field("WasSet", &MoleInfo::WasSet);
    builder.Field("Animator", &MoleInfo::Animator);
    builder.Field("AnimationRun", &MoleInfo::AnimationRun);
    builder.Field("PopAnimation", &MoleInfo::PopAnimation);
    builder.Field("IdleAnimation", &MoleInfo::IdleAnimation);
}

ENGINE_DEFINE_CLASS(MoleInfos, "InteractableObjects.Location2.MoleInfos")
{
    builder.Field("Infos", &MoleInfos::Infos);
}

} // namespace location2
