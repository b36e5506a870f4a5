#pragma once
// A pair type's key and value types and how each is read and stored, asked of the type once (its
// questions are virtual calls) by code that handles many pairs of one type.

#include "engine/reflect/KeyValuePair.h"

namespace engine
{

struct PairParts
{
    const PairTypeBase* pair = nullptr;
    const TypeInfo* key = nullptr;
    const TypeInfo* value = nullptr;
    const ValueAccess* keyAccess = nullptr;
    const ValueAccess* valueAccess = nullptr;

    static PairParts Of(const PairTypeBase& pair)
    {
        return {&pair, &pair.KeyType(), &pair.ValueType(), &pair.KeyAccess(), &pair.ValueAccessOf()};
    }
};

} // namespace engine
