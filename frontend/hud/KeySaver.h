#pragma once
// A marker on the key minigame's object; it carries no behaviour.

#include "engine/object/Behaviour.h"

class KeySaver : public engine::Behaviour
{
    ENGINE_CLASS(KeySaver, engine::Behaviour)
};
