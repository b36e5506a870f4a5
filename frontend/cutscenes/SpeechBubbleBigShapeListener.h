#pragma once
// Sits on the clickable shape of a dialogue box: a pointer press on it, or the Escape (back) key,
// counts as a click on the box.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SpeechBubbleBig;

class SpeechBubbleBigShapeListener : public engine::Behaviour, public engine::PointerDownHandler
{
    ENGINE_CLASS(SpeechBubbleBigShapeListener, engine::Behaviour)

public:
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;

    engine::Handle<::SpeechBubbleBig> SpeechBubbleBig;
};
