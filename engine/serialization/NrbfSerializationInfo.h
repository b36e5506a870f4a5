#pragma once
// The members a surrogate writes for a value, or finds in the record being read: name, declared
// type and value, in order. Also the record's stream class name and library, which a surrogate may
// change while it writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/PrimitiveTypes.h"
#include "engine/reflect/Value.h"

namespace engine
{

// Where a stream goes or comes from; surrogates are registered for a set of these.
enum NrbfContextState : uint32_t
{
    NrbfContextCrossProcess = 0x01,
    NrbfContextCrossMachine = 0x02,
    NrbfContextFile = 0x04,
    NrbfContextPersistence = 0x08,
    NrbfContextRemoting = 0x10,
    NrbfContextOther = 0x20,
    NrbfContextClone = 0x40,
    NrbfContextCrossAppDomain = 0x80,
    NrbfContextAll = 0xff,
};

struct NrbfStreamingContext
{
    uint32_t state = NrbfContextAll;
};

class NrbfSerializationInfo
{
public:
    struct Member
    {
        std::string name;
        const TypeInfo* type = nullptr; // the member's declared type
        Value value;
    };

    NrbfSerializationInfo(std::string fullTypeName, std::string assemblyName)
        : _fullTypeName(std::move(fullTypeName)), _assemblyName(std::move(assemblyName))
    {
    }

    // Empties the record for another value, keeping its room.
    void Reset(std::string_view fullTypeName, std::string_view assemblyName)
    {
        _fullTypeName.assign(fullTypeName);
        _assemblyName.assign(assemblyName);
        _members.clear();
    }

    const std::string& FullTypeName() const { return _fullTypeName; }
    const std::string& AssemblyName() const { return _assemblyName; }
    void SetFullTypeName(std::string name) { _fullTypeName = std::move(name); }
    void SetAssemblyName(std::string name) { _assemblyName = std::move(name); }

    template <class T>
    void AddValue(std::string name, T value)
    {
        AddValue(std::move(name), Value::From<T>(std::move(value)), TypeOf<T>());
    }
    void AddValue(std::string name, Value value, const TypeInfo& type)
    {
        _members.push_back({std::move(name), &type, std::move(value)});
    }

    const std::vector<Member>& Members() const { return _members; }
    // The member of that name; null when the record has none.
    const Member* Find(std::string_view name) const
    {
        for (const Member& m : _members)
            if (m.name == name)
                return &m;
        return nullptr;
    }
    // A number member converted to float; `fallback` when it is missing or not a number.
    float GetSingle(std::string_view name, float fallback = 0.0f) const
    {
        const Member* m = Find(name);
        double d = 0;
        return m && m->value.ToDouble(d) ? static_cast<float>(d) : fallback;
    }

private:
    std::string _fullTypeName;
    std::string _assemblyName;
    std::vector<Member> _members;
};

} // namespace engine
