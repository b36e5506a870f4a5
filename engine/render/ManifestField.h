#pragma once
// One member of a manifest entry, read without trusting the data: a missing member gives the
// fallback quietly, one of the wrong kind gives the fallback with one error line that starts with
// `label`.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace engine::manifest
{

template <class T>
T Member(const nlohmann::json& entry, const char* key, T fallback, std::string_view label)
{
    if (!entry.is_object() || !entry.contains(key))
        return fallback;
    const nlohmann::json& v = entry[key];
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>)
        fits = v.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        fits = v.is_string();
    else if constexpr (std::is_integral_v<T>)
        fits = v.is_number_integer();
    else
        fits = v.is_number();
    if (fits)
        return v.get<T>();
    Log::Error(Str(label, ": '", key, "' has the wrong kind of value: ", v.dump()));
    return fallback;
}

} // namespace engine::manifest
