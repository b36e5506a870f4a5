#pragma once
// The mole machine's key: the chosen colour and kind of mole. It keys a dictionary and fills a
// list, so it compares and hashes by value over both fields.

#include <cstddef>
#include <functional>

#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/EnumInfo.h"

namespace location2
{

struct MoleType
{
    ENGINE_STRUCT(MoleType)

public:
    enum class TypeOfMole
    {
        Null = 0,
        Mustache = 1,
        ThreeEyed = 2,
        Fat = 3,
    };

    bool Red = false;
    TypeOfMole Type = TypeOfMole::Null;

    bool operator==(const MoleType& o) const { return Red == o.Red && Type == o.Type; }
};
ENGINE_ENUM(MoleType::TypeOfMole, "InteractableObjects.Location2.MoleType+TypeOfMole", Null = 0, Mustache = 1,
            ThreeEyed = 2, Fat = 3)

} // namespace location2

template <>
struct std::hash<location2::MoleType>
{
    size_t operator()(const location2::MoleType& t) const
    {
        return std::hash<int>{}(static_cast<int>(t.Type)) * 2u + (t.Red ? 1u : 0u);
    }
};
