/*
 * Defines the reflected base record of clip states, with no fields.
 */
#include "engine/sequencer/ClipState.h"

#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(ClipState, "Engine.ClipState") {}

} // namespace engine
