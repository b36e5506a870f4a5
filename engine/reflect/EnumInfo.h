#pragma once
// Names of an enumeration's members, for log lines, scene data and save files.
//
//   enum class StateID : int32_t { NullStateID, PlayerIdle };
//   ENGINE_ENUM(StateID, "StateID", NullStateID, PlayerIdle)
//
// Members may carry explicit values ("A = 4"); ENGINE_ENUM must then list them the same way.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine
{

struct EnumInfo
{
    std::string fullName;
    std::vector<std::pair<std::string, int64_t>> members;

    // Parses "A, B = 4, C" as written in the enumeration.
    static EnumInfo Parse(std::string fullName, std::string_view memberList);

    // The member's name, or the number in decimal when no member has that value.
    std::string NameOf(int64_t value) const;
    bool ValueOf(std::string_view name, int64_t& out) const;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
    { EngineEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <class E>
    requires std::is_enum_v<E>
std::string EnumName(E value)
{
    if constexpr (NamedEnum<E>)
        return EngineEnumInfo(static_cast<E*>(nullptr)).NameOf(static_cast<int64_t>(value));
    else
        return std::to_string(static_cast<int64_t>(value));
}

class EnumTypeBase : public TypeInfo
{
public:
    EnumTypeBase(const EnumInfo* info, std::string name, int byteSize)
        : TypeInfo(TypeKind::Enum, std::move(name)), _info(info), _byteSize(byteSize)
    {
    }
    const EnumInfo* Enum() const override { return _info; }
    int ByteSize() const { return _byteSize; }
    // The member's number of a boxed value of this type.
    virtual int64_t ToNumber(const Value& v) const = 0;
    // The number of the value stored at `at`.
    virtual int64_t NumberAt(const void* at) const = 0;
    virtual Value FromNumber(int64_t n) const = 0;
    Value FromJson(const nlohmann::json& data, DataContext& context) const override;

private:
    const EnumInfo* _info;
    int _byteSize;
};

} // namespace engine

#include "engine/reflect/Value.h"

namespace engine
{
template <class E>
class EnumType final : public EnumTypeBase
{
public:
    EnumType(const EnumInfo* info, std::string name) : EnumTypeBase(info, std::move(name), sizeof(E)) {}
    Value Default() const override { return Value::From<E>(E{}); }
    int64_t ToNumber(const Value& v) const override
    {
        const E* e = v.As<E>();
        return e ? static_cast<int64_t>(*e) : 0;
    }
    int64_t NumberAt(const void* at) const override { return static_cast<int64_t>(*static_cast<const E*>(at)); }
    Value FromNumber(int64_t n) const override { return Value::From<E>(static_cast<E>(n)); }
};

template <class E>
struct TypeOfImpl<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static const TypeInfo& Get()
    {
        if constexpr (NamedEnum<E>)
        {
            static const EnumInfo& info = EngineEnumInfo(static_cast<E*>(nullptr));
            static EnumType<E> type(&info, info.fullName);
            return type;
        }
        else
        {
            static EnumType<E> type(nullptr, "enum");
            return type;
        }
    }
};
} // namespace engine

#define ENGINE_ENUM(Enum, FullName, ...)                                                                    \
    inline const ::engine::EnumInfo& EngineEnumInfo(Enum*)                                                  \
    {                                                                                                       \
        static const ::engine::EnumInfo info = ::engine::EnumInfo::Parse(FullName, #__VA_ARGS__);           \
        return info;                                                                                        \
    }                                                                                                       \
    inline std::ostream& operator<<(std::ostream& out, Enum value) { return out << ::engine::EnumName(value); }
