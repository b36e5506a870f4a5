/*
 * Registers a window's list of sprite references and its entries, a renderer with an asset path,
 * with the class builder.
 */
#include "persistence/loading/SpriteRendererTextureSave.h"

ENGINE_DEFINE_CLASS(TextureSaveRef, "MemoryOptimization.TextureSaveRef")
{
    builder.Field("SpriteRenderer", &TextureSaveRef::SpriteRenderer);
    builder.Field("Reference", &TextureSaveRef::Reference);
}

ENGINE_DEFINE_CLASS(SpriteRendererTextureSave, "MemoryOptimization.SpriteRendererTextureSave")
{
    builder.Field("TextureSaveRefs", &SpriteRendererTextureSave::TextureSaveRefs);
}
