/*
 * Does its work once in Start, skipping handles that no longer resolve to an object.
 */
#include "frontend/menus/SettingsHider.h"

#include "engine/interface/RectTransform.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(SettingsHider, "SettingsHider")
{
    builder.Field("ToDisable", &SettingsHider::ToDisable);
    builder.Field("ToCentralize", &SettingsHider::ToCentralize);
}

void SettingsHider::Start()
{
    for (const auto& object : ToDisable)
        if (engine::GameObject* o = object.Get())
            o->SetActive(false);
    // The y is read back because the setter takes both coordinates: an element at (120, -40) ends
    // at (0, -40).
    if (engine::RectTransform* rect = ToCentralize.Get())
        rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
}
