#pragma once
// The core test scene's creature: when the player reaches it, it goes into the collection book
// through the hint window, as a location's creature would, and hides.

#include <string>

#include "core/interaction/InteractableObject.h"

namespace coretest
{

class CollectableCreature : public InteractableObject
{
    ENGINE_CLASS(CollectableCreature, InteractableObject)

public:
    // The creature's ID in the book and the template of its copy there.
    std::string ID;
    std::string TemplatePath;

    void OnUse() override;
};

} // namespace coretest
