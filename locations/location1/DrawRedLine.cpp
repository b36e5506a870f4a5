/*
 * Turns one strike line into two when the entry's text overflows its box: the existing line is
 * shifted, then cloned component by component through the class field tables, so the cloning needs
 * no list of what the line is made of.
 */
#include "locations/location1/DrawRedLine.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/widgets/Text.h"

namespace location1
{

ENGINE_DEFINE_CLASS(DrawRedLine, "InteractableObjects.Location1.DrawRedLine")
{
    builder.Field("RedLine", &DrawRedLine::RedLine).DontSave();
    builder.Method("DrawLine", &DrawRedLine::DrawLine);
}

namespace
{

// A new object with the same name, layer, components and field values as `original` (its
// children are not copied), under `parent` at the original's world pose.
engine::GameObject* CopyOf(const engine::GameObject& original, engine::Transform* parent)
{
    engine::GameObject* copy = engine::GameObject::Create(original.Name());
    copy->SetLayer(original.Layer());
    engine::Transform* from = original.GetTransform();
    engine::Transform* to = copy->GetTransform();
    to->SetParent(parent, false);
    // The world pose goes in after the parenting, which keeps local values here; set before it,
    // the pose would shift with the parent.
    to->SetPosition(from->position());
    to->SetRotation(from->rotation());
    to->SetLocalScale(from->localScale());
    // Counts from 1 because the new object already has its transform, set by hand above.
    for (size_t i = 1; i < original.ComponentCount(); ++i)
    {
        const engine::Component* c = original.ComponentAt(i);
        engine::Component* made = copy->AddComponent(c->GetClass());
        if (!made)
            continue;
        for (const engine::FieldInfo* f : c->GetClass().InstanceFields())
            f->Set(made, f->Get(c));
    }
    copy->SetActive(original.ActiveSelf());
    return copy;
}

} // namespace

void DrawRedLine::DrawLine()
{
    auto* text = GetGameObject()->GetComponent<engine::Text>();
    if (!text || !text->isTextOverflowing())
        return;
    engine::GameObject* line = RedLine.Get();
    if (!line)
    {
        engine::Log::Warning(GetGameObject()->Path() + ": a journal entry without its strike line (RedLine)");
        return;
    }
    engine::Transform* t = line->GetTransform();
    t->Translate({0.0f, 0.25f, 0.0f});
    // Copied after the move, so both offsets add up: an unrotated line at y 2.0 goes to 2.25 and
    // its copy to 1.6.
    engine::GameObject* second = CopyOf(*line, GetTransform());
    second->GetTransform()->Translate({0.0f, -0.65f, 0.0f});
}

} // namespace location1
