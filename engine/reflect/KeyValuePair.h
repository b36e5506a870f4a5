#pragma once
// The key-value pair structure that saved component fields are stored in ("name" -> value). A plain
// value: copying a pair copies the key and the value (a shared value in it stays shared).

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/DataContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine
{

template <class K, class V>
struct KeyValuePair
{
    K key{};
    V value{};
};

// What code that does not know K and V (the save codec) uses of a pair type.
class PairTypeBase : public TypeInfo
{
public:
    PairTypeBase() : TypeInfo(TypeKind::Pair, "") {}
    virtual const TypeInfo& KeyType() const = 0;
    virtual const TypeInfo& ValueType() const = 0;
    virtual Value Key(const Value& pair) const = 0;
    virtual Value ValueOf(const Value& pair) const = 0;
    // The key and the value of the pair stored at `pair`, to be read in place.
    virtual const void* KeyAt(const void* pair) const = 0;
    virtual const void* ValueAt(const void* pair) const = 0;
    virtual const ValueAccess& KeyAccess() const = 0;
    virtual const ValueAccess& ValueAccessOf() const = 0;
    // A new pair; a key or value of another type than the pair's is left at its default.
    virtual Value Make(const Value& key, const Value& value) const = 0;
};

template <class K, class V>
class PairType final : public PairTypeBase
{
public:
    std::string ComputeName() const override
    {
        return "KeyValuePair<" + TypeOf<K>().Name() + ", " + TypeOf<V>().Name() + ">";
    }
    const TypeInfo& KeyType() const override { return TypeOf<K>(); }
    const TypeInfo& ValueType() const override { return TypeOf<V>(); }
    Value Default() const override { return Value::From<KeyValuePair<K, V>>({}); }
    Value Key(const Value& pair) const override
    {
        const auto* p = pair.As<KeyValuePair<K, V>>();
        return p ? Value::From<K>(p->key) : TypeOf<K>().Default();
    }
    Value ValueOf(const Value& pair) const override
    {
        const auto* p = pair.As<KeyValuePair<K, V>>();
        return p ? Value::From<V>(p->value) : TypeOf<V>().Default();
    }
    const void* KeyAt(const void* pair) const override { return &static_cast<const KeyValuePair<K, V>*>(pair)->key; }
    const void* ValueAt(const void* pair) const override
    {
        return &static_cast<const KeyValuePair<K, V>*>(pair)->value;
    }
    const ValueAccess& KeyAccess() const override { return kValueAccess<K>; }
    const ValueAccess& ValueAccessOf() const override { return kValueAccess<V>; }
    // Scene data writes a pair as {"key": K, "value": V}, the member names its saves carry; a member
    // left out keeps its default.
    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        if (!data.is_object())
        {
            context.Error("expected an object with \"key\" and \"value\" for " + Name() + ", found " + data.dump());
            return Default();
        }
        KeyValuePair<K, V> out;
        for (auto it = data.begin(); it != data.end(); ++it)
        {
            if (it.key() == "key")
                out.key = TypeOf<K>().FromJson(it.value(), context).template Get<K>();
            else if (it.key() == "value")
                out.value = TypeOf<V>().FromJson(it.value(), context).template Get<V>();
            else if (it.key() != "comment")
                context.Error("unknown member '" + it.key() + "' of " + Name());
        }
        return Value::From<KeyValuePair<K, V>>(std::move(out));
    }
    Value Make(const Value& key, const Value& value) const override
    {
        KeyValuePair<K, V> out;
        if (const K* k = key.As<K>())
            out.key = *k;
        if (const V* v = value.As<V>())
            out.value = *v;
        return Value::From<KeyValuePair<K, V>>(std::move(out));
    }
};

template <class K, class V>
struct TypeOfImpl<KeyValuePair<K, V>>
{
    static const TypeInfo& Get()
    {
        static PairType<K, V> type;
        return type;
    }
};

} // namespace engine
