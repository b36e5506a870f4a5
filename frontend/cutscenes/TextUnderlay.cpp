/*
 * Turns a shader keyword on or off on the shared material. A missing text or material is ignored,
 * so callers can pass a handle's result unchecked.
 */
#include "frontend/cutscenes/TextUnderlay.h"

#include "engine/render/Material.h"
#include "engine/widgets/Text.h"

void TextUnderlay::Set(engine::Text* text, bool on)
{
    if (!text)
        return;
    std::shared_ptr<engine::Material> material = text->fontSharedMaterial();
    if (!material)
        return;
    if (on)
        material->EnableKeyword(kKeyword);
    else
        material->DisableKeyword(kKeyword);
}
