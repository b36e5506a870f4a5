/*
 * Registers KeySaver with an empty builder body: no fields, no methods.
 */
#include "frontend/hud/KeySaver.h"

#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(KeySaver, "KeySaver") {}
