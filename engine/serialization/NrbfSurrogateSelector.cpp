/*
 * Keeps surrogate registrations in a list and searches it front to back by type, class or stream
 * name, accepting an entry once its contexts overlap the caller's.
 */
#include "engine/serialization/NrbfSurrogateSelector.h"

namespace engine
{

void NrbfSurrogateSelector::AddSurrogate(const TypeInfo& type, NrbfStreamingContext context,
                                         std::shared_ptr<const NrbfSurrogate> surrogate)
{
    // This may move the entries, so a pointer from an earlier lookup must not be kept across it.
    _entries.push_back({&type, context, std::move(surrogate)});
}

const NrbfSurrogateSelector::Entry* NrbfSurrogateSelector::Find(const TypeInfo& type, NrbfStreamingContext context) const
{
    // One shared context bit is enough: an entry for 0x44 matches a query for 0x04, while a query
    // of 0 matches none.
    for (const Entry& e : _entries)
        if (e.type == &type && (e.context.state & context.state))
            return &e;
    return nullptr;
}

const NrbfSurrogateSelector::Entry* NrbfSurrogateSelector::FindClass(const ClassInfo& cls, NrbfStreamingContext context) const
{
    for (const Entry& e : _entries)
        if (e.type->Class() == &cls && (e.context.state & context.state))
            return &e;
    return nullptr;
}

const NrbfSurrogateSelector::Entry* NrbfSurrogateSelector::FindName(std::string_view streamName,
                                                                    NrbfStreamingContext context) const
{
    for (const Entry& e : _entries)
        if (e.type->Name() == streamName && (e.context.state & context.state))
            return &e;
    return nullptr;
}

} // namespace engine
