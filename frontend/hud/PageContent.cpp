/*
 * Registers a slot's empty flag, ID and object by name; it has no other logic.
 */
#include "frontend/hud/PageContent.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(PageContent, "PageContent")
{
    builder.Field("Empty", &PageContent::Empty);
    builder.Field("ID", &PageContent::ID);
    builder.Field("GameObject", &PageContent::GameObject);
}
