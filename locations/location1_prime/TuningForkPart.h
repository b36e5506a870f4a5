#pragma once
// One prong of the tuning fork: the player walks over and strikes it.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace Location1_
{

class TuningFork;

class TuningForkPart : public InteractableObject
{
    ENGINE_CLASS(TuningForkPart, InteractableObject)

public:
    void OnMouseClick() override;
    void OnUse() override;

    int Index = 1;
    engine::Handle<::Location1_::TuningFork> TuningFork;
};

} // namespace Location1_
