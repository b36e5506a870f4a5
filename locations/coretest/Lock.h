#pragma once
// The core test scene's lock: opens with the item whose key it names, which is used up.

#include <string>

#include "core/interaction/InteractableObject.h"

namespace coretest
{

class Lock : public InteractableObject
{
    ENGINE_CLASS(Lock, InteractableObject)

public:
    std::string KeyName;
    bool Opened = false;

    void OnDropReached(InventoryObjectRef obj) override;
};

} // namespace coretest
