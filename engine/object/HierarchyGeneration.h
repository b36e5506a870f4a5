#pragma once
// A count that moves whenever a component is added or an object changes its place in the hierarchy
// or its scene. A search of the open scenes that found nothing finds nothing again until it moves,
// so a manager that is looked for every frame and absent is not searched for every frame.

#include <cstdint>

namespace engine
{

uint64_t HierarchyGeneration();
void AdvanceHierarchyGeneration();

} // namespace engine
