/*
 * Makes the tween track available to sequences under its type name.
 */
#include "frontend/cutscenes/tracks/TransformTweenTrack.h"

#include "engine/sequencer/SequenceTrackRegistry.h"

ENGINE_SEQUENCE_TRACK(TransformTweenTrack, "TransformTweenTrack")
