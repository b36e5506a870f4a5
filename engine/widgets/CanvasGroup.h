#pragma once
// Fades, blocks and disables a whole interface subtree at once: `alpha` multiplies the alpha of
// every graphic below (nested groups multiply, up to a group that ignores its parents),
// `blocksRaycasts` off lets the pointer through everything below, and `interactable` off makes every
// control below non-interactable.
//
// Scene data fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".

#include "engine/interface/InterfaceElement.h"
#include "engine/object/Component.h"

namespace engine
{

class CanvasGroup : public Component, public RaycastFilter
{
    ENGINE_CLASS(CanvasGroup, Component)

public:
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    // The product of the enabled groups' alphas on `object` and above it.
    static float GroupAlpha(const GameObject* object);
    // False when an enabled group on `object` or above it is not interactable.
    static bool GroupsAllowInteraction(const GameObject* object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine
