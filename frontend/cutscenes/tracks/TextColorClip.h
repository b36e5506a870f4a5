#pragma once
// A clip of the text colour track; its "template" holds the TextColorBehaviour values every playing
// copy starts from.

#include "engine/sequencer/ClipAsset.h"

class TextColorClip : public engine::ClipAsset
{
};
