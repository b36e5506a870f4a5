#pragma once
// The surrogates a formatter uses, each registered for one type and a set of contexts. The first
// registration that matches wins, so the order of registration is kept.

#include <memory>
#include <vector>

#include "engine/serialization/NrbfSurrogate.h"

namespace engine
{

class ClassInfo;

class NrbfSurrogateSelector
{
public:
    struct Entry
    {
        const TypeInfo* type = nullptr;
        NrbfStreamingContext context;
        std::shared_ptr<const NrbfSurrogate> surrogate;
    };

    void AddSurrogate(const TypeInfo& type, NrbfStreamingContext context, std::shared_ptr<const NrbfSurrogate> surrogate);

    // The registration for `type` in `context`; null when there is none.
    const Entry* Find(const TypeInfo& type, NrbfStreamingContext context) const;
    // The registration for a type whose class (an object reference's) is `cls`; null when there is none.
    const Entry* FindClass(const ClassInfo& cls, NrbfStreamingContext context) const;
    // The registration for a type of that stream name; null when there is none.
    const Entry* FindName(std::string_view streamName, NrbfStreamingContext context) const;

    const NrbfSurrogate* GetSurrogate(const TypeInfo& type, NrbfStreamingContext context) const
    {
        const Entry* e = Find(type, context);
        return e ? e->surrogate.get() : nullptr;
    }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

} // namespace engine
