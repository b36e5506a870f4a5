/*
 * Registers two records with the class builder: a window's list of texture references, and its
 * entries of renderer, material and asset path.
 */
#include "persistence/loading/MeshRendererTextureSave.h"

ENGINE_DEFINE_CLASS(MeshTextureSaveRef, "MemoryOptimization.MeshTextureSaveRef")
{
    builder.Field("MeshRenderer", &MeshTextureSaveRef::MeshRenderer);
    builder.Field("Material", &MeshTextureSaveRef::Material);
    builder.Field("Reference", &MeshTextureSaveRef::Reference);
}

ENGINE_DEFINE_CLASS(MeshRendererTextureSave, "MemoryOptimization.MeshRendererTextureSave")
{
    builder.Field("TextureSaveRefs", &MeshRendererTextureSave::TextureSaveRefs);
}
