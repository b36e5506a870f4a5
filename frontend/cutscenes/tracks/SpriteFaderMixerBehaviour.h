#pragma once
// Blends the colour of the sprite renderer the sprite fader track is bound to.

#include "engine/render/SpriteRenderer.h"
#include "frontend/cutscenes/tracks/ColorTrackMixer.h"
#include "frontend/cutscenes/tracks/SpriteFaderBehaviour.h"

class SpriteFaderMixerBehaviour : public ColorTrackMixer<engine::SpriteRenderer, SpriteFaderBehaviour>
{
};
