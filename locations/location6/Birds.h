#pragma once
// One bird of the flock: its tap goes to the flock.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

namespace location6
{

class BirdsMain;

class Birds : public InteractableObjectMini
{
    ENGINE_CLASS(Birds, InteractableObjectMini)

public:
    void OnMouseClick() override;

    engine::Handle<BirdsMain> Main;
};

} // namespace location6
