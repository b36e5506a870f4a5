/*
 * Keeps one running count per class record, raised and lowered along the whole base chain, so a
 * query is a single look-up that already includes subclasses.
 */
#include "engine/object/ComponentCensus.h"

#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/reflect/ClassInfo.h"

namespace engine
{
namespace
{
// Never freed: objects destroyed while the program exits still count themselves out.
std::unordered_map<const ClassInfo*, size_t>& Counts()
{
    static auto* counts = new std::unordered_map<const ClassInfo*, size_t>();
    return *counts;
}
} // namespace

size_t ComponentsOfClass(const ClassInfo& cls)
{
    auto it = Counts().find(&cls);
    return it == Counts().end() ? 0 : it->second;
}

void CountComponentIn(const Component& c)
{
    // A Behaviour adds one to its own class and one to Component.
    for (const ClassInfo* k = &c.GetClass(); k; k = k->Base())
        ++Counts()[k];
}

void CountComponentOut(const Component& c)
{
    // The test above zero keeps the unsigned count from wrapping round.
    for (const ClassInfo* k = &c.GetClass(); k; k = k->Base())
        if (auto it = Counts().find(k); it != Counts().end() && it->second > 0)
            --it->second;
}

} // namespace engine
