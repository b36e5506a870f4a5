/*
 * Turns pointer events into sounds and into two named routines, which share the timer _t and the
 * two sizes. Start has to run first, since it measures the size that the growth begins from and
 * returns to.
 */
#include "frontend/menus/MainMenuButton.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Text.h"

ENGINE_DEFINE_CLASS(MainMenuButton, "MainMenuButton")
{
    builder.Field("ConnectedText", &MainMenuButton::ConnectedText);
    builder.Field("SoundHelper", &MainMenuButton::SoundHelper);
    builder.Field("SizeMultiplication", &MainMenuButton::SizeMultiplication);
    builder.Field("Curve", &MainMenuButton::Curve);
    builder.Field("MultiplicationTime", &MainMenuButton::MultiplicationTime);
    builder.Private("_transform", &MainMenuButton::_transform);
    builder.Private("_scaleStandart", &MainMenuButton::_scaleStandart);
    builder.Private("_scaleTarget", &MainMenuButton::_scaleTarget);
    builder.Private("_t", &MainMenuButton::_t);
    builder.Method("ResetScale", &MainMenuButton::ResetScale);
}

namespace
{
const char* const kGrow = "Grow";
const char* const kShrink = "Shrink";
} // namespace

void MainMenuButton::Start()
{
    engine::Button::Start();
    _transform = GetTransform();
    _scaleStandart = GetTransform()->localScale();
    // A button placed at scale 1 with SizeMultiplication 1.2 grows to 1.2.
    _scaleTarget = _scaleStandart * SizeMultiplication;
}

HoverGrowth::Target MainMenuButton::Growth()
{
    // These are addresses of this object's fields, not copies, so a running routine sees later
    // changes to them and _t carries over from one routine to the next.
    return {_transform, &Curve, &MultiplicationTime, &_scaleStandart, &_scaleTarget, &_t};
}

void MainMenuButton::PlaySound(const char* name) const
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void MainMenuButton::OnPointerEnter(engine::PointerEventData& e)
{
    engine::Button::OnPointerEnter(e);
    PlaySound("hover");
    // The opposite routine is stopped first; otherwise both would move _t in the same frame, one
    // up and one down.
    StopRoutine(kShrink);
    StartRoutine(kGrow, HoverGrowth::Grow(Growth()));
}

void MainMenuButton::OnPointerExit(engine::PointerEventData& e)
{
    engine::Button::OnPointerExit(e);
    StopRoutine(kGrow);
    StartRoutine(kShrink, HoverGrowth::Shrink(Growth()));
}

void MainMenuButton::OnPointerClick(engine::PointerEventData& e)
{
    engine::Button::OnPointerClick(e);
    PlaySound("click");
}

void MainMenuButton::OnDisable()
{
    engine::Button::OnDisable();
    engine::Text* label = ConnectedText.Get();
    if (!label)
        return;
    // The colour is reset only when the button works by tinting; the outline is removed in either
    // case.
    if (transition() == engine::SelectableTransition::ColorTint)
        label->SetColor(colors().normalColor);
    label->SetOutlineWidth(0.0f);
}

void MainMenuButton::ResetScale()
{
    // A zero x is taken to mean that Start has not measured the size yet; going on would scale the
    // button to nothing.
    if (_scaleStandart.x == 0.0f)
        return;
    GetTransform()->SetLocalScale(_scaleStandart);
    // Worked out again, so a SizeMultiplication changed since Start takes effect.
    _scaleTarget = _scaleStandart * SizeMultiplication;
    _t = 0.0f;
}
