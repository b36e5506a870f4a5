#include "locations/location6/SaveHelper63.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(SaveHelper63, "SaveHelper63")
{
    builder.Field("EyesIndex", &SaveHelper63::EyesIndex);
    builder.Field("FaceIndex", &SaveHelper63::FaceIndex);
    builder.Field("MaskOn", &SaveHelper63::MaskOn);
}
