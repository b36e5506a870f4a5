#include "core/speech/SpeechBubble.h"

#include "engine/reflect/ClassBuilder.h"

ENGINE_DEFINE_CLASS(SpeechBubble, "SpeechBubble") {}
