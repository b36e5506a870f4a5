#pragma once
// An end screen: the screen fades to black, then its texts and return button appear; the button
// (ToMenu, bound in scene data) opens the main menu. Clicks on the game stay blocked from the start.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

class DemoReturn : public engine::Behaviour
{
    ENGINE_CLASS(DemoReturn, engine::Behaviour)

public:
    void Start() override;
    void ToMenu();

    // ---- designer data ----
    engine::Handle<engine::Image> FadeImage;
    engine::Array<engine::Handle<engine::Text>> Texts;
    engine::Handle<engine::Image> Button;
    float FadeInTime = 3.0f;

private:
    engine::Routine Fade();
};
