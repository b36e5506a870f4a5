#pragma once
// Base of the game's behaviour components. Only components whose class derives from it take part in
// the checkpoint's capture rules; the engine's built-in components (renderers, colliders, sources,
// cameras, skeletons) derive from Component directly.

#include "engine/object/Component.h"

namespace engine
{

class Behaviour : public Component
{
    ENGINE_CLASS(Behaviour, Component)

public:
    bool IsBehaviour() const override { return true; }
};

} // namespace engine
