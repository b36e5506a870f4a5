#pragma once
// Plays the animator state "Clicked" from its start when clicked (or when OnCick is called from
// scene data), while Free is set.

#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class Animator;
}

class KeyClickListener : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(KeyClickListener, engine::Behaviour)

public:
    engine::Handle<engine::Animator> Animator;
    bool Free = true;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnCick();
};
