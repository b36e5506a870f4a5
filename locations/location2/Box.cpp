/*
 * Decides on each click whether the box can be used, from the character being played at that
 * moment, and swaps its sprite once the use goes through.
 */
#include "locations/location2/Box.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location2/MainMirror.h"
#include "locations/location2/Players.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Box, "InteractableObjects.Location2.Box")
{
    builder.Field("MainMirror", &Box::MainMirror).DontSave();
    builder.Field("SpriteRenderer", &Box::SpriteRenderer).DontSave();
    builder.Field("ActiveSprite", &Box::ActiveSprite).DontSave();
}

void Box::OnMouseClick()
{
    // Must come before the base call, so that the click is handled with the current character's
    // answer and not the previous click's.
    Active = PlayerIsCube();
    InteractableObject::OnMouseClick();
}

void Box::OnUse()
{
    InteractableObject::OnUse();
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(ActiveSprite);
}

} // namespace location2
