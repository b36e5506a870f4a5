#pragma once
// One speech of a bubble: a balloon of one size showing one line after another. Line i draws the
// front skeleton's animation Animations[i] and, where the balloon has a text field, the localised
// term Texts[i].

#include <cstdint>
#include <string>

#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/EnumInfo.h"

enum class SpeechType : int32_t
{
    S = 0,
    L = 1,
    XL = 2,
};
ENGINE_ENUM(SpeechType, "SpeechType", S = 0, L = 1, XL = 2)

class Speech
{
    ENGINE_RECORD(Speech)

public:
    engine::Array<std::string> Texts;
    engine::Array<std::string> Animations;
    ::SpeechType SpeechType = ::SpeechType::S;
};
