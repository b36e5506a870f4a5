/*
 * Passes a pointer press or the Escape key on to the dialogue box as a click. An unset box is
 * skipped, and the box itself decides whether the click counts.
 */
#include "frontend/cutscenes/SpeechBubbleBigShapeListener.h"

#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "frontend/cutscenes/SpeechBubbleBig.h"

ENGINE_DEFINE_CLASS(SpeechBubbleBigShapeListener, "SpeechBubbleBigShapeListener")
{
    builder.Field("SpeechBubbleBig", &SpeechBubbleBigShapeListener::SpeechBubbleBig);
}

void SpeechBubbleBigShapeListener::Update()
{
    // The leading :: names the class, because inside this class the field of the same name hides
    // it.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        if (::SpeechBubbleBig* box = SpeechBubbleBig.Get())
            box->OnClick();
}

void SpeechBubbleBigShapeListener::OnPointerDown(engine::PointerEventData&)
{
    if (::SpeechBubbleBig* box = SpeechBubbleBig.Get())
        box->OnClick();
}
