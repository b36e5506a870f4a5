#pragma once
// A speech bubble over a character; the talking player waits while its object is active.

#include "engine/object/Behaviour.h"

class SpeechBubble : public engine::Behaviour
{
    ENGINE_CLASS(SpeechBubble, engine::Behaviour)
};
