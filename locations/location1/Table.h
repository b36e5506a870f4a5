#pragma once
// A prop of the first screen that swallows taps: no walk, no gesture.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace location1
{

class Dog;

class Table : public InteractableObject
{
    ENGINE_CLASS(Table, InteractableObject)

public:
    void OnMouseClick() override {}

    engine::Handle<location1::Dog> Dog;
};

} // namespace location1
