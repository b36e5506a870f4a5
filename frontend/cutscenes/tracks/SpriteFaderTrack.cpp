/*
 * Registers the sprite fader's clip state and track with the engine by name, with the colour as a
 * data field.
 */
#include "frontend/cutscenes/tracks/SpriteFaderTrack.h"

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/sequencer/SequenceTrackRegistry.h"

ENGINE_DEFINE_CLASS(SpriteFaderBehaviour, "SpriteFaderBehaviour")
{
    builder.Field("color", &SpriteFaderBehaviour::color);
}

ENGINE_SEQUENCE_TRACK(SpriteFaderTrack, "SpriteFaderTrack")
