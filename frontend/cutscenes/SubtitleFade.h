#pragma once
// A text that fades in `start` seconds after its object starts, stays fully visible for `time`
// seconds and fades out again (each fade takes about 1 / `speed` seconds of game time). Its font's
// shared material has the underlay on while it runs.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Text;
}

class SubtitleFade : public engine::Behaviour
{
    ENGINE_CLASS(SubtitleFade, engine::Behaviour)

public:
    void Start() override;
    void OnDisable() override;

    // ---- designer data ----
    engine::Handle<engine::Text> text;
    float start = 0.0f;
    // Fraction of a fade done per second.
    float speed = 1.0f;
    float time = 0.0f;

private:
    engine::Routine Fade();
};
