/*
 * Wraps the engine's layer, physics and interface queries, turning a missing event system or
 * collider into false or null so that callers need only one check.
 */
#include "core/input/PointerHits.h"

#include "engine/interface/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

int PointerHits::LayerMask(std::string_view layer) { return engine::LayerMask::GetMask(layer); }

engine::GameObject* PointerHits::HitAt(engine::Vector2 worldPoint, int mask)
{
    // An unknown layer yields 0, so the lookup ends here as "nothing hit" without querying
    // physics.
    if (mask == 0)
        return nullptr;
    // A ray of zero direction: the collider under the point, by the engine's winner rule.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(worldPoint, {0.0f, 0.0f}, engine::Physics2D::Infinity, mask);
    return hit.collider ? hit.collider->GetGameObject() : nullptr;
}

bool PointerHits::PointerOverInterface()
{
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverInterface();
}

bool PointerHits::InterfaceHoldsPointer()
{
    if (!PointerOverInterface())
        return false;
    // The event system can be used unchecked because PointerOverInterface returned true, which
    // requires it to exist.
    engine::GameObject* selected = engine::EventSystem::current()->currentSelectedGameObject();
    return selected && !selected->CompareTag("IgnoreInput");
}
