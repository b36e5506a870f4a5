#pragma once
// Hides the settings this build does not offer and centres what is left, before the first frame.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"

namespace engine
{
class RectTransform;
}

class SettingsHider : public engine::Behaviour
{
    ENGINE_CLASS(SettingsHider, engine::Behaviour)

public:
    engine::Array<engine::Handle<engine::GameObject>> ToDisable;
    engine::Handle<engine::RectTransform> ToCentralize;

    void Start() override;
};
