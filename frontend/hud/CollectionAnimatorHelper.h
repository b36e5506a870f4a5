#pragma once
// The appearance of a creature copy: the one on the announcement card plays its entrance and goes
// away with the card; a copy in the book only takes its pose and keeps it once its page is hidden.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
}

class CollectionAnimatorHelper : public engine::Behaviour
{
    ENGINE_CLASS(CollectionAnimatorHelper, engine::Behaviour)

public:
    void Start() override;
    void OnDisable() override;

    engine::Handle<engine::Animator> Animator;
    // Play the appearance (the card's copy); false for the book's copies.
    bool Show = true;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Appear();
};
