#include "core/inventory/HandObjectPlaceLightup.h"

#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(HandObjectPlaceLightup, "HandObjectPlaceLightup") {}
