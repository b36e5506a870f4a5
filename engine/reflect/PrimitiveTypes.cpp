#include "engine/reflect/PrimitiveTypes.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/NumberCast.h"

namespace engine
{

// The branch for T is chosen at compile time. A branch returns as soon as the data fits; whatever
// does not fit falls through to the shared error at the end.
template <class T>
Value PrimitiveType<T>::FromJson(const nlohmann::json& data, DataContext& context) const
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (data.is_boolean())
            return Value::From<bool>(data.get<bool>());
        // Numbers stand in for booleans too: 0 is false, any other integer is true.
        if (data.is_number_integer())
            return Value::From<bool>(data.get<int64_t>() != 0);
    }
    else if constexpr (std::is_same_v<T, char>)
    {
        // The size counts bytes, so a character that takes two bytes in UTF-8 is refused.
        if (data.is_string() && data.get_ref<const std::string&>().size() == 1)
            return Value::From<char>(data.get_ref<const std::string&>()[0]);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        // Integers pass this test as well, so a float field may be written as 3 instead of 3.0.
        if (data.is_number())
            return Value::From<T>(static_cast<T>(data.get<double>()));
    }
    else
    {
        if (data.is_number_integer())
        {
            // nlohmann keeps unsigned and signed apart; compare in the wider of the two.
            if (data.is_number_unsigned())
            {
                uint64_t u = data.get<uint64_t>();
                // For int8_t the limit is 127: 100 is taken, 200 falls through to the error.
                if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return Value::From<T>(static_cast<T>(u));
            }
            else
            {
                int64_t i = data.get<int64_t>();
                // The i < 0 test must come before the unsigned comparison: -5 cast to uint64_t
                // would be a huge number and fail the upper limit, though it fits an int8_t.
                if (i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                    (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max())))
                    return Value::From<T>(static_cast<T>(i));
            }
        }
        else if (data.is_number_float())
        {
            double d = data.get<double>();
            // A whole number written as a float is accepted: for int32_t, 3.0 gives 3 while 3.5 is
            // reported. NaN fails too, as it does not equal itself.
            if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                d <= static_cast<double>(std::numeric_limits<T>::max()))
                return Value::From<T>(static_cast<T>(d));
        }
    }
    context.Error(Str("expected ", Name(), ", found ", JsonSummary(data)));
    return Default();
}

Value StringType::FromJson(const nlohmann::json& data, DataContext& context) const
{
    if (data.is_string())
        return Value::From<std::string>(data.get<std::string>());
    // A plain string has no null state, so JSON null quietly becomes the empty string.
    if (data.is_null())
        return Default();
    context.Error(Str("expected a string, found ", JsonSummary(data)));
    return Default();
}

// The static is built on the first call and keeps one address from then on. Value::Is and
// ConvertValue compare that address, so there must be a single descriptor per T.
#define ENGINE_PRIMITIVE_GET(T, KIND, NAME)                                                                 \
    const TypeInfo& TypeOfImpl<T>::Get()                                                                    \
    {                                                                                                       \
        static PrimitiveType<T> type(TypeKind::KIND, NAME);                                                 \
        return type;                                                                                        \
    }

ENGINE_PRIMITIVE_GET(bool, Bool, "System.Boolean")
ENGINE_PRIMITIVE_GET(char, Char, "System.Char")
ENGINE_PRIMITIVE_GET(int8_t, Int8, "System.SByte")
ENGINE_PRIMITIVE_GET(uint8_t, UInt8, "System.Byte")
ENGINE_PRIMITIVE_GET(int16_t, Int16, "System.Int16")
ENGINE_PRIMITIVE_GET(uint16_t, UInt16, "System.UInt16")
ENGINE_PRIMITIVE_GET(int32_t, Int32, "System.Int32")
ENGINE_PRIMITIVE_GET(uint32_t, UInt32, "System.UInt32")
ENGINE_PRIMITIVE_GET(int64_t, Int64, "System.Int64")
ENGINE_PRIMITIVE_GET(uint64_t, UInt64, "System.UInt64")
ENGINE_PRIMITIVE_GET(float, Float, "System.Single")
ENGINE_PRIMITIVE_GET(double, Double, "System.Double")
#undef ENGINE_PRIMITIVE_GET

const TypeInfo& TypeOfImpl<std::string>::Get()
{
    static StringType type;
    return type;
}

Value NullableStringType::FromJson(const nlohmann::json& data, DataContext& context) const
{
    if (data.is_string())
        return Value::From<std::optional<std::string>>(data.get<std::string>());
    // Null is valid data here and stays apart from "": the default is an empty optional.
    if (data.is_null())
        return Default();
    context.Error(Str("expected a string or null, found ", JsonSummary(data)));
    return Default();
}

bool NullableStringType::IsNullValue(const Value& v) const
{
    // As gives a null pointer when the value is of another type, and that counts as null as well.
    const auto* s = v.As<std::optional<std::string>>();
    return !s || !s->has_value();
}

const TypeInfo& TypeOfImpl<std::optional<std::string>>::Get()
{
    static NullableStringType type;
    return type;
}

// ---- TypeInfo defaults ----

bool TypeInfo::IsSerializable() const
{
    // Kinds not listed count as serialisable, so a new TypeKind that must not be saved has to be
    // added here or overridden in its descriptor.
    switch (_kind)
    {
    case TypeKind::EngineValue:
    case TypeKind::ObjectRef:
    case TypeKind::AssetRef:
    case TypeKind::Other:
        return false;
    default:
        return true;
    }
}

bool TypeInfo::IsEnumerable() const
{
    // A string can be walked as a sequence but is no collection; that is the one difference from
    // IsCollection.
    return _kind == TypeKind::Array || _kind == TypeKind::List || _kind == TypeKind::Dictionary ||
           _kind == TypeKind::String;
}

bool TypeInfo::IsCollection() const
{
    return _kind == TypeKind::Array || _kind == TypeKind::List || _kind == TypeKind::Dictionary;
}

Value TypeInfo::FromJson(const nlohmann::json& data, DataContext& context) const
{
    // Reached by descriptors that do not override FromJson: whatever the data, it is an error.
    context.Error(Str("values of type ", _name, " cannot be set from scene data"));
    return Default();
}

Value TypeInfo::ElementAt(const Value&, size_t) const { return {}; }
Value TypeInfo::NewSequence(const std::vector<size_t>&) const { return Default(); }

// ---- Value ----

bool Value::IsNull() const { return !_type || _type->IsNullValue(*this); }

// When this returns false, out is left as it was.
bool Value::ToInt64(int64_t& out) const
{
    if (!_type)
        return false;
    switch (_type->Kind())
    {
    case TypeKind::Bool: out = *As<bool>(); return true;
    case TypeKind::Char: out = *As<char>(); return true;
    case TypeKind::Int8: out = *As<int8_t>(); return true;
    case TypeKind::UInt8: out = *As<uint8_t>(); return true;
    case TypeKind::Int16: out = *As<int16_t>(); return true;
    case TypeKind::UInt16: out = *As<uint16_t>(); return true;
    case TypeKind::Int32: out = *As<int32_t>(); return true;
    case TypeKind::UInt32: out = *As<uint32_t>(); return true;
    case TypeKind::Int64: out = *As<int64_t>(); return true;
    // Values above the int64_t range wrap to negative ones: 18446744073709551615 gives -1. Casting
    // back to uint64_t restores the number, which NumberAs<uint64_t> relies on.
    case TypeKind::UInt64: out = static_cast<int64_t>(*As<uint64_t>()); return true;
    // The fraction is dropped towards zero, so 2.9 gives 2 and -2.9 gives -2.
    case TypeKind::Float: out = TruncatedInt64(*As<float>()); return true;
    case TypeKind::Double: out = TruncatedInt64(*As<double>()); return true;
    // The cast relies on descriptors of kind Enum deriving from EnumTypeBase.
    case TypeKind::Enum: out = static_cast<const EnumTypeBase*>(_type)->ToNumber(*this); return true;
    default: return false;
    }
}

bool Value::ToDouble(double& out) const
{
    if (!_type)
        return false;
    // Floating-point kinds are read directly, since the path through ToInt64 below would lose
    // their fraction.
    if (_type->Kind() == TypeKind::Float)
    {
        out = *As<float>();
        return true;
    }
    if (_type->Kind() == TypeKind::Double)
    {
        out = *As<double>();
        return true;
    }
    int64_t i = 0;
    if (!ToInt64(i))
        return false;
    out = static_cast<double>(i);
    return true;
}

namespace
{
// Gives an empty Value when v is no number. For whole-number targets the cast does not check the
// range: 300 as uint8_t gives 44, and 0.5 as bool gives false because the fraction goes first.
template <class T>
Value NumberAs(const Value& v)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        double d = 0;
        return v.ToDouble(d) ? Value::From<T>(static_cast<T>(d)) : Value{};
    }
    else
    {
        int64_t i = 0;
        return v.ToInt64(i) ? Value::From<T>(static_cast<T>(i)) : Value{};
    }
}
} // namespace

Value ConvertValue(const Value& v, const TypeInfo& target)
{
    // Nothing to convert, whatever the kind; the result shares its box with v.
    if (v.Type() == &target)
        return v;
    if (!v.HasValue())
        return {};
    // Char is no target here, so a char comes only from a char, though a char converts to the
    // numbers.
    switch (target.Kind())
    {
    case TypeKind::Bool: return NumberAs<bool>(v);
    case TypeKind::Int8: return NumberAs<int8_t>(v);
    case TypeKind::UInt8: return NumberAs<uint8_t>(v);
    case TypeKind::Int16: return NumberAs<int16_t>(v);
    case TypeKind::UInt16: return NumberAs<uint16_t>(v);
    case TypeKind::Int32: return NumberAs<int32_t>(v);
    case TypeKind::UInt32: return NumberAs<uint32_t>(v);
    case TypeKind::Int64: return NumberAs<int64_t>(v);
    case TypeKind::UInt64: return NumberAs<uint64_t>(v);
    case TypeKind::Float: return NumberAs<float>(v);
    case TypeKind::Double: return NumberAs<double>(v);
    case TypeKind::Enum:
    {
        int64_t i = 0;
        return v.ToInt64(i) ? static_cast<const EnumTypeBase&>(target).FromNumber(i) : Value{};
    }
    default: return {};
    }
}

// ---- Enumerations ----

EnumInfo EnumInfo::Parse(std::string fullName, std::string_view list)
{
    // Members count up from 0 or from the last explicit value, as in C++: "None, Red = 4, Blue"
    // gives 0, 4 and 5.
    EnumInfo info;
    info.fullName = std::move(fullName);
    int64_t next = 0;
    size_t pos = 0;
    // The cast to unsigned char is needed because std::isspace is undefined for negative char
    // values.
    auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    };
    // pos may equal the size after a trailing comma or for an empty list; substr then gives an
    // empty item, which is skipped.
    while (pos <= list.size())
    {
        size_t comma = list.find(',', pos);
        std::string_view item = trim(list.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
        if (!item.empty())
        {
            size_t eq = item.find('=');
            std::string name(trim(item.substr(0, eq)));
            // Base 0 accepts prefixes, so 0x10 is 16 and 010 is 8. std::stoll throws when the text
            // does not start with a number, such as the name of another member.
            if (eq != std::string_view::npos)
                next = std::stoll(std::string(trim(item.substr(eq + 1))), nullptr, 0);
            info.members.emplace_back(std::move(name), next);
            ++next;
        }
        if (comma == std::string_view::npos)
            break;
        pos = comma + 1;
    }
    return info;
}

std::string EnumInfo::NameOf(int64_t value) const
{
    // When two members share a value, the one listed first gives the name.
    for (const auto& [name, v] : members)
        if (v == value)
            return name;
    return std::to_string(value);
}

bool EnumInfo::ValueOf(std::string_view name, int64_t& out) const
{
    // The match is exact, including case; out is untouched when no name fits.
    for (const auto& [n, v] : members)
        if (n == name)
        {
            out = v;
            return true;
        }
    return false;
}

Value EnumTypeBase::FromJson(const nlohmann::json& data, DataContext& context) const
{
    if (data.is_number_integer())
    {
        const int64_t n = data.get<int64_t>();
        // NameOf falls back to the decimal digits, so a result equal to them means no member has
        // the number. Without a member list there is nothing to check against and the number is
        // taken as it is.
        if (!_info || _info->members.empty() || _info->NameOf(n) != std::to_string(n))
            return FromNumber(n);
        // An unknown number is just a warning, whereas an unknown name ends in the error below.
        context.Warning(Str(n, " is no member of ", Name(), "; it reads as ", _info->NameOf(0)));
        return Default();
    }
    int64_t v = 0;
    if (data.is_string() && _info && _info->ValueOf(data.get_ref<const std::string&>(), v))
        return FromNumber(v);
    context.Error(Str("expected a member of ", Name(), ", found ", JsonSummary(data)));
    return Default();
}

} // namespace engine
