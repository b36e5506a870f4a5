#pragma once
// A clip of the sprite fader track; its "template" holds the SpriteFaderBehaviour values every
// playing copy starts from.

#include "engine/sequencer/ClipAsset.h"

class SpriteFaderClip : public engine::ClipAsset
{
};
