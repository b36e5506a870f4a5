#pragma once
// The HUD's indicator of the active effects: per listed effect its icon and a bar that drains over
// the effect's length.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Image;
}
class EffectsPool;

class EffectsVisualizer : public engine::Behaviour
{
    ENGINE_CLASS(EffectsVisualizer, engine::Behaviour)

public:
    engine::Array<engine::Handle<engine::Image>> IconImages;
    // At least as many as IconImages; their fill amount shows the time left.
    engine::Array<engine::Handle<engine::Image>> LengthImages;
    engine::Handle<::EffectsPool> EffectsPool;

    void Update() override;
};
