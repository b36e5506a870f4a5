/*
 * Fades in the text on its own object: after a few held frames it sets the alpha to 0 and raises
 * it to 1 over about a second, keeping the text's own colour. Without a text component the routine
 * simply ends.
 */
#include "frontend/cutscenes/FirstSceneText.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/widgets/Text.h"

ENGINE_DEFINE_CLASS(FirstSceneText, "FirstSceneText") {}

namespace
{
constexpr int kHeldFrames = 6;
}

void FirstSceneText::Start() { StartRoutine(Appear()); }

engine::Routine FirstSceneText::Appear()
{
    for (int i = 0; i < kHeldFrames; ++i)
        co_await engine::NextFrame();
    engine::Text* text = GetComponent<engine::Text>();
    if (!text)
        co_return;
    engine::Color colour = text->color();
    colour.a = 0.0f;
    text->SetColor(colour);
    while (colour.a < 1.0f)
    {
        co_await engine::NextFrame();
        // Fetched again after every wait, because the component may have been removed meanwhile.
        if (!(text = GetComponent<engine::Text>()))
            co_return;
        // The cap makes the alpha land on exactly 1, which ends the loop.
        colour.a = std::min(1.0f, colour.a + engine::Time::deltaTime());
        text->SetColor(colour);
    }
}
