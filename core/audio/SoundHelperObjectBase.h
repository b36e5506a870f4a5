#pragma once
// The empty base of the sound helper, so that fields may refer to "a sound helper" in general.

#include "engine/object/Behaviour.h"

class SoundHelperObjectBase : public engine::Behaviour
{
    ENGINE_CLASS(SoundHelperObjectBase, engine::Behaviour)
};
