#pragma once
// Base of everything drawn in the world: its materials, sorting and the enabled switch (the
// component's own). sharedMaterial() is the material as content gives it, shared with every other
// renderer that uses it; material() gives this renderer a copy of its own on first use and from
// then on returns that copy, so per-object changes touch nothing else.
//
// Scene data fields: "materials" (names), "sortingOrder", "sortingLayerName".

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/reflect/List.h"
#include "engine/render/Material.h"

namespace engine
{

class Renderer : public Component
{
    ENGINE_CLASS(Renderer, Component)

public:
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material (made from the shared one on first use).
    std::shared_ptr<Material> material();
    // Uses `material` as this renderer's own first material.
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every material.
    std::vector<std::shared_ptr<Material>> materials();

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }

    bool enabled() const { return IsEnabled(); }
    void SetRendererEnabled(bool on) { SetEnabled(on); }
    // Drawn this frame: enabled on an active object.
    bool isVisible() const { return IsActiveAndEnabled(); }

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);

    List<std::shared_ptr<Material>> _materials;
    std::vector<bool> _ownCopy;
    int _sortingOrder = 0;
    std::string _sortingLayerName = "Default";
};

} // namespace engine
