#include "core/movement/AnMovementMainObject.h"

#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(AnMovementMainObject, "AnMovementMainObject") {}
