/*
 * Holds one atomic counter for the whole process, so callers compare a saved value with the
 * current one.
 */
#include "engine/object/HierarchyGeneration.h"

#include <atomic>

namespace engine
{
namespace
{
std::atomic<uint64_t> s_generation{0};
}

uint64_t HierarchyGeneration() { return s_generation.load(std::memory_order_relaxed); }

void AdvanceHierarchyGeneration() { s_generation.fetch_add(1, std::memory_order_relaxed); }

} // namespace engine
