#include "locations/location6/Dragonfly.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"



namespace location6
{

ENGINE_DEFINE_CLASS(Dragonfly, "InteractableObjects.Location6.Dragonfly")
{
    builder.Field("Transform", &Dragonfly::Transform).DontSave();
    builder.Field("Animator", &Dragonfly::Animator).DontSave();
    builder.Field("soundHelper", &Dragonfly::soundHelper).DontSave();
    builder.Field("Collider", &Dragonfly::Collider).DontSave();
    builder.Field("Speed", &Dragonfly::Speed);
    builder.Field("MinX", &Dragonfly::MinX);
    builder.Field("MaxX", &Dragonfly::MaxX);
    builder.Field("BridgePartPosition", &Dragonfly::BridgePartPosition).DontSave();
    builder.Field("BridgePartPrefab", &Dragonfly::BridgePartPrefab).DontSave();
    builder.Field("BridgeStep", &Dragonfly::BridgeStep);
    builder.Field("Active", &Dragonfly::Active);
    builder.Private("_bridgePlaying", &Dragonfly::_bridgePlaying);
    builder.Private("firstfly", &Dragonfly::firstfly);
    builder.Private("_startY", &Dragonfly::_startY);
}

} // namespace location6
