#pragma once
// The floating "n/5" above the player after each firefly caught.

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine
{
class RectTransform;
class Text;
} // namespace engine

namespace location2
{

class LighterCounter : public engine::Behaviour
{
    ENGINE_CLASS(LighterCounter, engine::Behaviour)

public:
    void ShowText(int count);

    engine::Handle<engine::Text> Txt;
    engine::Handle<engine::RectTransform> StartPos;
    engine::Handle<engine::RectTransform> TxtTransform;
    float DeltaY = 1.0f;
    engine::Vector3 OffsetRight;
    engine::Vector3 OffsetLeft;

private:
    engine::Routine TextAnimation();
};

} // namespace location2
