#pragma once
// A colour button of the mole machine (red or blue).

#include "core/interaction/InteractableObject.h"

namespace location2
{

class MoleHole;

class MoleHoleButton : public InteractableObject
{
    ENGINE_CLASS(MoleHoleButton, InteractableObject)

public:
    void OnUse() override;
    void OnMouseClick() override;

    bool Red = false;
    engine::Handle<location2::MoleHole> MoleHole;
};

} // namespace location2
