/*
 * Registers the text colour clip state and track with the engine by name, with the colour as a
 * data field.
 */
#include "frontend/cutscenes/tracks/TextColorTrack.h"

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/sequencer/SequenceTrackRegistry.h"

ENGINE_DEFINE_CLASS(TextColorBehaviour, "TextColorBehaviour")
{
    builder.Field("color", &TextColorBehaviour::color);
}

ENGINE_SEQUENCE_TRACK(TextColorTrack, "TextColorTrack")
