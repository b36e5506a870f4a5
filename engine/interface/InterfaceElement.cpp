/*
 * Decides whether a screen point hits an interface element. The element's own flags are tested
 * first, then its rectangle, then HitTest, and only then the filters found on the way up to the
 * root canvas. The rectangle belongs to a RectTransform that Awake adds when the object has none.
 */
#include "engine/interface/InterfaceElement.h"

#include "engine/interface/Canvas.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(InterfaceElement, "Engine.InterfaceElement")
{
    builder.Field("raycastTarget", &InterfaceElement::raycastTarget);
}

void InterfaceElement::Awake()
{
    if (!GetComponent<RectTransform>())
        GetGameObject()->AddComponent<RectTransform>();
}

RectTransform* InterfaceElement::rectTransform() const
{
    // An empty result is not remembered: while the handle is empty, each call looks the component
    // up again.
    if (!_rect)
        _rect = GetComponent<RectTransform>();
    return _rect.Get();
}

Canvas* InterfaceElement::canvas() const { return GetGameObject()->GetComponentInParent<Canvas>(true); }

bool InterfaceElement::Raycast(Vector2 screenPoint, const Camera* eventCamera) const
{
    if (!raycastTarget || !IsActiveAndEnabled())
        return false;
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, eventCamera, local) || !rt->rect().Contains(local))
        return false;
    if (!HitTest(local))
        return false;
    for (const GameObject* o = GetGameObject(); o; o = o->ParentObject())
    {
        for (size_t i = 0; i < o->ComponentCount(); ++i)
        {
            Component* c = o->ComponentAt(i);
            // Disabled filters have no say; one enabled filter that refuses is enough to reject
            // the hit.
            if (auto* f = dynamic_cast<const RaycastFilter*>(c); f && c->IsActiveAndEnabled())
                if (!f->IsRaycastLocationValid(screenPoint, eventCamera))
                    return false;
        }
        // Tested after the components, so filters on the root canvas object still count and those
        // above it do not.
        if (auto* cv = o->GetComponent<Canvas>(); cv && cv->isRootCanvas())
            break;
    }
    return true;
}

} // namespace engine
