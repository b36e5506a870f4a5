/*
 * Registers a component that has no fields to expose.
 */
#include "frontend/menus/CursorHelp.h"

#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(CursorHelp, "CursorHelp") {}
