#pragma once
// A hash map that enumerates its entries in insertion order. Setting an existing key replaces its
// value in place (the entry keeps its position); removing a key closes the gap. Game code relies on
// the order: "the first entry whose value is X" must mean the designer's first.
//
// Keys that have a hash (numbers, enumerations, strings, 2-vectors) are indexed; other keys (object
// handles, whose identity may vanish when their target is destroyed) are found by a linear scan.

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine
{

namespace detail
{
void LogMissingDictionaryKey(const std::string& key);

template <class K>
std::string DescribeKey(const K& key)
{
    if constexpr (std::same_as<K, std::string>)
        return "'" + key + "'";
    else if constexpr (std::is_arithmetic_v<K>)
        return std::to_string(key);
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<long long>(key));
    else
        return "(a key)";
}
} // namespace detail

template <class K>
struct DictionaryKeyHash
{
    size_t operator()(const K& k) const { return std::hash<K>{}(k); }
};

template <>
struct DictionaryKeyHash<Vector2>
{
    size_t operator()(const Vector2& v) const
    {
        // +0.0f folds -0 into 0, which compare equal.
        size_t x = std::hash<float>{}(v.x + 0.0f);
        size_t y = std::hash<float>{}(v.y + 0.0f);
        return x ^ (y + 0x9e3779b97f4a7c15ull + (x << 6) + (x >> 2));
    }
};

template <class K>
concept IndexedDictionaryKey = std::is_arithmetic_v<K> || std::is_enum_v<K> || std::same_as<K, std::string> ||
                               std::same_as<K, Vector2>;

template <class K, class V>
class OrderedDictionary
{
public:
    using Entry = std::pair<K, V>;

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    bool ContainsKey(const K& key) const { return IndexOf(key) != kNone; }
    bool ContainsValue(const V& value) const
    {
        for (const Entry& e : _entries)
            if (e.second == value)
                return true;
        return false;
    }

    // Null when the key is absent.
    V* Find(const K& key)
    {
        size_t i = IndexOf(key);
        return i == kNone ? nullptr : &_entries[i].second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& out) const
    {
        if (const V* v = Find(key))
        {
            out = *v;
            return true;
        }
        return false;
    }

    // The value of a key that must be present. An absent key logs an error and yields a scratch
    // value, so bad data cannot crash a frame.
    const V& At(const K& key) const
    {
        if (const V* v = Find(key))
            return *v;
        detail::LogMissingDictionaryKey(detail::DescribeKey(key));
        static thread_local V scratch{};
        scratch = V{};
        return scratch;
    }

    // Sets the value; a new key goes to the end.
    void Set(const K& key, V value)
    {
        if (V* v = Find(key))
            *v = std::move(value);
        else
            Append(key, std::move(value));
    }
    // Adds a new key; false (and no change) when it is already present.
    bool TryAdd(const K& key, V value)
    {
        if (ContainsKey(key))
            return false;
        Append(key, std::move(value));
        return true;
    }
    // The value of the key, added with a default value when absent.
    V& operator[](const K& key)
    {
        if (V* v = Find(key))
            return *v;
        Append(key, V{});
        return _entries.back().second;
    }

    bool Remove(const K& key)
    {
        size_t i = IndexOf(key);
        if (i == kNone)
            return false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        if constexpr (kIndexed)
        {
            _index.erase(key);
            for (auto& [k, at] : _index)
                if (at > i)
                    --at;
        }
        return true;
    }
    void Clear()
    {
        _entries.clear();
        if constexpr (kIndexed)
            _index.clear();
    }
    void Reserve(size_t n)
    {
        _entries.reserve(n);
        if constexpr (kIndexed)
            _index.reserve(n);
    }

    std::vector<K> Keys() const
    {
        std::vector<K> out;
        out.reserve(_entries.size());
        for (const Entry& e : _entries)
            out.push_back(e.first);
        return out;
    }
    std::vector<V> Values() const
    {
        std::vector<V> out;
        out.reserve(_entries.size());
        for (const Entry& e : _entries)
            out.push_back(e.second);
        return out;
    }

    // Entries in insertion order. Keys must not be changed through the iterators.
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    static constexpr bool kIndexed = IndexedDictionaryKey<K>;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t IndexOf(const K& key) const
    {
        if constexpr (kIndexed)
        {
            auto it = _index.find(key);
            return it == _index.end() ? kNone : it->second;
        }
        else
        {
            for (size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i].first == key)
                    return i;
            return kNone;
        }
    }
    void Append(const K& key, V value)
    {
        if constexpr (kIndexed)
            _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
    }

    struct NoIndex
    {
    };
    std::vector<Entry> _entries;
    [[no_unique_address]] std::conditional_t<kIndexed, std::unordered_map<K, size_t, DictionaryKeyHash<K>>, NoIndex>
        _index;
};

} // namespace engine
