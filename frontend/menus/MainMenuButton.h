#pragma once
// The menu button: the engine's button that grows smoothly while the pointer is over it and
// shrinks back when it leaves (unscaled time, see HoverGrowth), sounding "hover" and "click".
// Disabling it gives its label the button's normal colour and no outline.

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "engine/widgets/Button.h"
#include "frontend/menus/HoverGrowth.h"

class SoundHelperObject;
namespace engine
{
class Text;
class Transform;
} // namespace engine

class MainMenuButton : public engine::Button
{
    ENGINE_CLASS(MainMenuButton, engine::Button)

public:
    engine::Handle<engine::Text> ConnectedText;
    engine::Handle<SoundHelperObject> SoundHelper;
    float SizeMultiplication = 1.0f;
    engine::AnimationCurve Curve;
    float MultiplicationTime = 0.0f;

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Back to the standard size with the growth undone; nothing before the size was first taken.
    void ResetScale();

    engine::Vector3 StandardScale() const { return _scaleStandart; }
    float GrowthTimer() const { return _t; }

private:
    HoverGrowth::Target Growth();
    void PlaySound(const char* name) const;

    engine::Handle<engine::Transform> _transform;
    engine::Vector3 _scaleStandart;
    engine::Vector3 _scaleTarget;
    float _t = 0.0f;
};
