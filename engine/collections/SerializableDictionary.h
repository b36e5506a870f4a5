#pragma once
// Designer-edited lookup tables. Scene data cannot hold hash maps, so a table is written as two
// parallel arrays and turned into an insertion-ordered hash map when the data is read:
//
//   "AudioClipToRelativeDictionary": {"keys": ["music", "click1"], "values": [0.5, 1]}
//
// A key that occurs twice keeps the value of its later occurrence, at the position of its first.
// Arrays of different lengths are read up to the shorter one's end (one error line), and an empty
// key (a broken or null reference in an object-keyed table) drops its pair (one error line).
//
// On a template instance, "extend": true adds the pairs to the template's table instead of
// replacing it (docs/scene-format.md).
//
// A table is a shared reference, like the designer tables it replaces: copying the field value
// refers to the same map. It is never null; a component made at run time starts with an empty map.
// Components declare tables of one of the closed variants (ENGINE_EDITOR_DICTIONARY below), never
// of the generic class itself, which is not marked serialisable.

#include <concepts>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/collections/OrderedDictionary.h"
#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine
{

template <class K, class V>
class SerializableDictionary
{
public:
    using KeyType = K;
    using ValueType = V;
    using Map = OrderedDictionary<K, V>;
    // Reports one line of bad designer data.
    using Reporter = std::function<void(std::string_view)>;

    SerializableDictionary() : _data(std::make_shared<Data>()) {}

    // A table of class T with an empty map.
    template <class T>
        requires std::derived_from<T, SerializableDictionary>
    static T New()
    {
        return T{};
    }

    // The map game code reads and changes.
    Map& dictionary() const { return _data->dictionary; }

    // Shorthands for the map's most used operations.
    size_t Count() const { return dictionary().Count(); }
    bool ContainsKey(const K& key) const { return dictionary().ContainsKey(key); }
    V* Find(const K& key) const { return dictionary().Find(key); }
    bool TryGetValue(const K& key, V& out) const { return dictionary().TryGetValue(key, out); }
    const V& At(const K& key) const { return dictionary().At(key); }
    void Set(const K& key, V value) const { dictionary().Set(key, std::move(value)); }
    V& operator[](const K& key) const { return dictionary()[key]; }
    auto begin() const { return dictionary().begin(); }
    auto end() const { return dictionary().end(); }

    // ---- the stored form ----
    // The designer's parallel arrays; null once they have been turned into the map.
    const std::vector<K>* keys() const { return _data->keys ? &*_data->keys : nullptr; }
    const std::vector<V>* values() const { return _data->values ? &*_data->values : nullptr; }
    void SetArrays(std::vector<K> keys, std::vector<V> values) const
    {
        _data->keys = std::move(keys);
        _data->values = std::move(values);
    }

    // After the arrays were read: builds a new map from them (later duplicates win) and drops them.
    void OnAfterDeserialize(const Reporter& report = {}) const
    {
        std::vector<K> keys = _data->keys ? std::move(*_data->keys) : std::vector<K>{};
        std::vector<V> values = _data->values ? std::move(*_data->values) : std::vector<V>{};
        _data->keys.reset();
        _data->values.reset();
        Map map;
        size_t n = keys.size();
        if (values.size() != keys.size())
        {
            n = std::min(keys.size(), values.size());
            Report(report, Str("the table has ", keys.size(), " keys and ", values.size(), " values; only the first ",
                               n, " pairs are read"));
        }
        map.Reserve(n);
        for (size_t i = 0; i < n; ++i)
            map.Set(keys[i], std::move(values[i]));
        _data->dictionary = std::move(map);
    }

    // Before the table is stored or copied: the map's entries, in order, become the arrays.
    void OnBeforeSerialize() const { SetArrays(dictionary().Keys(), dictionary().Values()); }

    // An independent table with the same entries (what a copy of the owner receives).
    template <class T = SerializableDictionary>
    T Clone() const
    {
        T out;
        out.dictionary() = dictionary();
        return out;
    }

    // Same table (identity), as reference types compare.
    bool operator==(const SerializableDictionary& o) const { return _data == o._data; }
    const void* Identity() const { return _data.get(); }

private:
    static void Report(const Reporter& report, std::string_view line)
    {
        if (report)
            report(line);
        else
            Log::Error(line);
    }

    struct Data
    {
        Map dictionary;
        std::optional<std::vector<K>> keys;
        std::optional<std::vector<V>> values;
    };
    std::shared_ptr<Data> _data;
};

// A closed variant: a table class that only names its key and value types.
template <class T>
concept EditorDictionaryClass =
    requires {
        typename T::KeyType;
        typename T::ValueType;
        { T::kTypeName } -> std::convertible_to<const char*>;
    } && std::derived_from<T, SerializableDictionary<typename T::KeyType, typename T::ValueType>>;

template <EditorDictionaryClass T>
class EditorDictionaryType final : public TypeInfo
{
public:
    using K = typename T::KeyType;
    using V = typename T::ValueType;

    EditorDictionaryType() : TypeInfo(TypeKind::EditorDictionary, T::kTypeName) {}

    Value Default() const override { return Value::From<T>(T{}); }
    const void* Identity(const Value& v) const override
    {
        const T* t = v.As<T>();
        return t ? t->Identity() : nullptr;
    }

    bool AddEntries(const Value& target, const Value& added) const override
    {
        const T* into = target.As<T>();
        const T* from = added.As<T>();
        if (!into || !from)
            return false;
        for (const auto& [key, value] : from->dictionary())
            into->Set(key, value);
        return true;
    }

    Value FromJson(const nlohmann::json& data, DataContext& context) const override
    {
        T table;
        if (data.is_null())
            return Value::From<T>(table);
        if (!data.is_object())
        {
            context.Error(Str("expected {\"keys\": [...], \"values\": [...]} for ", Name(), ", found ", data.dump()));
            return Value::From<T>(table);
        }
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.key() != "keys" && it.key() != "values" && it.key() != "comment" && it.key() != "extend")
                context.Error(Str("unknown key '", it.key(), "' in a table of ", Name()));

        std::vector<size_t> dropped;
        std::vector<K> keys = ReadArray<K>(data, "keys", context, &dropped);
        std::vector<V> values = ReadArray<V>(data, "values", context, nullptr);
        // A pair whose key is empty goes, with its value, so the other pairs stay matched.
        for (auto i = dropped.rbegin(); i != dropped.rend(); ++i)
        {
            keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(*i));
            if (*i < values.size())
                values.erase(values.begin() + static_cast<std::ptrdiff_t>(*i));
        }
        table.SetArrays(std::move(keys), std::move(values));
        table.OnAfterDeserialize([&](std::string_view line) { context.Error(line); });
        return Value::From<T>(table);
    }

private:
    // `emptyKeys`: when given, elements that read as empty references are noted there (by index)
    // with one error line each.
    template <class E>
    std::vector<E> ReadArray(const nlohmann::json& data, const char* name, DataContext& context,
                             std::vector<size_t>* emptyKeys) const
    {
        std::vector<E> out;
        auto it = data.find(name);
        if (it == data.end() || it->is_null())
            return out;
        if (!it->is_array())
        {
            context.Error(Str("\"", name, "\" of a table of ", Name(), " must be an array, found ", it->dump()));
            return out;
        }
        out.reserve(it->size());
        for (const nlohmann::json& item : *it)
        {
            Value v = TypeOf<E>().FromJson(item, context);
            const E* e = v.As<E>();
            if (emptyKeys && (!e || TypeOf<E>().IsNullValue(v)))
            {
                // A broken reference has been reported where it was read.
                if (item.is_null())
                    context.Error(Str("key ", out.size(), " of a table of ", Name(), " is empty; its pair is dropped"));
                emptyKeys->push_back(out.size());
            }
            out.push_back(e ? *e : E{});
        }
        return out;
    }
};

template <EditorDictionaryClass T>
struct TypeOfImpl<T, void>
{
    static const TypeInfo& Get()
    {
        static EditorDictionaryType<T> type;
        return type;
    }
};

} // namespace engine

// Declares a closed table class `Name` (full type name `FullName`) from K to V.
#define ENGINE_EDITOR_DICTIONARY(Name, FullName, K, V)                                                      \
    class Name : public ::engine::SerializableDictionary<K, V>                                              \
    {                                                                                                       \
    public:                                                                                                 \
        static constexpr const char* kTypeName = FullName;                                                  \
    };
