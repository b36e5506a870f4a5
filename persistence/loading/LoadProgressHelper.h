#pragma once
// The loading screen's picture and text: they fade in, stay until the target scene's held load is
// nearly complete, fade out, and then the target may open.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class SpriteRenderer;
class Text;
} // namespace engine

class LoadProgressHelper : public engine::Behaviour
{
    ENGINE_CLASS(LoadProgressHelper, engine::Behaviour)

public:
    engine::Handle<engine::SpriteRenderer> LoaderRender;
    engine::Handle<engine::Text> HeadphonesText;
    // Seconds of each fade.
    float AppearTime = 0.2f;

    void Start() override;

private:
    engine::Routine Run();
    engine::Routine Appear();
    engine::Routine Await();
    engine::Routine Dissappear();
    void SetAlpha(float alpha);
};
