/*
 * Describes the built-in types to the reflection, so that TypeOf<T>() works for them and a Value
 * can box them. The number types share one template, while the plain and the nullable string have
 * a descriptor each. The macro at the end declares the TypeOfImpl specialisations; the source file
 * defines their Get functions, which hold the descriptors.
 */
#pragma once
// Type descriptors of the built-in numbers, bool, char and string.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/reflect/Value.h"

namespace engine
{

// FromJson is defined in the source file and instantiated there by the Get functions, so a new T
// needs a line in both macro lists.
template <class T>
class PrimitiveType final : public TypeInfo
{
public:
    PrimitiveType(TypeKind kind, std::string name) : TypeInfo(kind, std::move(name)) {}
    // T{} value-initialises, which gives 0 or false instead of an indeterminate number.
    Value Default() const override { return Value::From<T>(T{}); }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override;
};

// The string type is a sequence (of characters) in the save rules' sense.
class StringType final : public TypeInfo
{
public:
    StringType() : TypeInfo(TypeKind::String, "System.String") {}
    Value Default() const override { return Value::From<std::string>({}); }
    bool IsEnumerable() const override { return true; }
    Value FromJson(const nlohmann::json& data, DataContext& context) const override;
};

// A string that may be null (save records keep "no value" apart from "").
class NullableStringType final : public TypeInfo
{
public:
    // Kind and name equal those of StringType, so neither tells the two apart; the descriptor's
    // address does, and As<std::string>() gives null on a nullable string.
    NullableStringType() : TypeInfo(TypeKind::String, "System.String") {}
    // The braces make an empty optional, the null string, and not one that holds "".
    Value Default() const override { return Value::From<std::optional<std::string>>({}); }
    bool IsEnumerable() const override { return true; }
    bool IsNullValue(const Value& v) const override;
    Value FromJson(const nlohmann::json& data, DataContext& context) const override;
};

// The specialisations must be seen before TypeOf<T>() is used with these types, as the primary
// template has no definition.
#define ENGINE_PRIMITIVE_TYPE(T)                                                                            \
    template <>                                                                                             \
    struct TypeOfImpl<T>                                                                                    \
    {                                                                                                       \
        static const TypeInfo& Get();                                                                       \
    };

ENGINE_PRIMITIVE_TYPE(bool)
ENGINE_PRIMITIVE_TYPE(char)
ENGINE_PRIMITIVE_TYPE(int8_t)
ENGINE_PRIMITIVE_TYPE(uint8_t)
ENGINE_PRIMITIVE_TYPE(int16_t)
ENGINE_PRIMITIVE_TYPE(uint16_t)
ENGINE_PRIMITIVE_TYPE(int32_t)
ENGINE_PRIMITIVE_TYPE(uint32_t)
ENGINE_PRIMITIVE_TYPE(int64_t)
ENGINE_PRIMITIVE_TYPE(uint64_t)
ENGINE_PRIMITIVE_TYPE(float)
ENGINE_PRIMITIVE_TYPE(double)
ENGINE_PRIMITIVE_TYPE(std::string)
ENGINE_PRIMITIVE_TYPE(std::optional<std::string>)
#undef ENGINE_PRIMITIVE_TYPE

} // namespace engine
