/*
 * Registers the interface image and the sprite with the engine's class builder under the names Img
 * and Spr.
 */
#include "persistence/loading/LoaderScriptHelper.h"

#include "engine/asset/AssetType.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"

ENGINE_DEFINE_CLASS(LoaderScriptHelper, "LoaderScriptHelper")
{
    builder.Field("Img", &LoaderScriptHelper::Img);
    builder.Field("Spr", &LoaderScriptHelper::Spr);
}
