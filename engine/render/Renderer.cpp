/*
 * Keeps a renderer's material slots and, beside them, flags telling which slots already hold this
 * renderer's own copy. The shared setters clear flags, while the copying getters go through
 * OwnCopy, which replaces a slot's content once and then hands it back. The const getters read the
 * slots as they stand, so after a copy they return that copy.
 */
#include "engine/render/Renderer.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Renderer, "Engine.Renderer")
{
    builder.Field("materials", &Renderer::_materials);
    builder.Field("sortingOrder", &Renderer::_sortingOrder);
    builder.Field("sortingLayerName", &Renderer::_sortingLayerName);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return _materials.Count() > 0 ? _materials[0] : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (_materials.IsNull())
        _materials = List<std::shared_ptr<Material>>::New();
    if (_materials.Count() == 0)
        _materials.Add(std::move(material));
    else
        _materials[0] = std::move(material);
    if (_ownCopy.empty())
        _ownCopy.resize(1);
    _ownCopy[0] = false;
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const { return _materials.Items(); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    _materials = List<std::shared_ptr<Material>>::FromVector(std::move(materials));
    _ownCopy.assign(_materials.Count(), false);
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot)
{
    // Scene data can fill the list through its field without touching the flags, so they are grown
    // here before indexing.
    if (_ownCopy.size() < _materials.Count())
        _ownCopy.resize(_materials.Count(), false);
    if (_ownCopy[slot])
        return _materials[slot];
    const auto& shared = _materials[slot];
    // A renderer without a material gets an empty one of its own, as drawing would.
    auto copy = shared ? Material::Instantiate(*shared) : Material::Create(nullptr, "Default-Material (Instance)");
    _materials[slot] = copy;
    _ownCopy[slot] = true;
    return copy;
}

std::shared_ptr<Material> Renderer::material()
{
    // An empty list first gets one null slot, for which OwnCopy makes a default material.
    if (_materials.Count() == 0)
        SetSharedMaterial(nullptr);
    return OwnCopy(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    // The flag is set last because SetSharedMaterial clears it; otherwise the next material()
    // would copy again.
    SetSharedMaterial(std::move(material));
    _ownCopy[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials()
{
    std::vector<std::shared_ptr<Material>> out;
    for (size_t i = 0; i < _materials.Count(); ++i)
        out.push_back(OwnCopy(i));
    return out;
}

} // namespace engine
