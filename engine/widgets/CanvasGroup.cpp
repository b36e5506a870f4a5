/*
 * Answers alpha and interaction questions by walking from an object up through its parents and
 * combining the enabled groups found. Nothing is cached, so a changed group or parent counts from
 * the next query.
 */
#include "engine/widgets/CanvasGroup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(CanvasGroup, "Engine.CanvasGroup")
{
    builder.Field("alpha", &CanvasGroup::_alpha);
    builder.Field("interactable", &CanvasGroup::_interactable);
    builder.Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    builder.Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

// The point and camera play no part: the whole area answers alike.
bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const { return _blocksRaycasts; }

namespace
{
// Calls `f` for each enabled group from `object` upwards, until a group that ignores its parents.
template <class F>
void EachGroup(const GameObject* object, F&& f)
{
    for (const GameObject* o = object; o; o = o->ParentObject())
    {
        bool stop = false;
        // Groups on one object all count, even when one of them ignores its parents; the stop
        // applies only to the objects above, and the ignoring group is itself included.
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->IsEnabled())
            {
                f(*g);
                stop = stop || g->ignoreParentGroups();
            }
        if (stop)
            return;
    }
}
} // namespace

// Two nested groups at 0.5 give 0.25; without groups the result is 1.
float CanvasGroup::GroupAlpha(const GameObject* object)
{
    float a = 1.0f;
    EachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object)
{
    bool allowed = true;
    EachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
    return allowed;
}

} // namespace engine
