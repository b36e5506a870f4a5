/*
 * Turns JSON values into engine values, with a caller's fallback for data of the wrong form.
 * Vector2, Vector3, Color and Rect go through the reflection readers that scene data uses, while
 * ReadFloat and ReadVector4 inspect the JSON themselves and log their own errors.
 */
#include "engine/asset/AssetJson.h"

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/Value.h"

namespace engine::asset_json
{

namespace
{
// The engine value readers of scene data serve asset data too.
template <class T>
T ReadValue(const nlohmann::json& data, T fallback, std::string_view label)
{
    NullDataContext context{std::string(label)};
    Value v = TypeOf<T>().FromJson(data, context);
    // The value counts only if the reader reported no error and really produced a T; a partly read
    // value is discarded for the fallback.
    return context.Errors() == 0 && v.Is<T>() ? *v.As<T>() : fallback;
}
} // namespace

float ReadFloat(const nlohmann::json& data, float fallback, std::string_view label)
{
    if (data.is_number())
        return data.get<float>();
    Log::Error(Str(label, ": expected a number, found ", JsonSummary(data)));
    return fallback;
}

Vector2 ReadVector2(const nlohmann::json& data, Vector2 fallback, std::string_view label)
{
    return ReadValue<Vector2>(data, fallback, label);
}

Vector3 ReadVector3(const nlohmann::json& data, Vector3 fallback, std::string_view label)
{
    return ReadValue<Vector3>(data, fallback, label);
}

Color ReadColor(const nlohmann::json& data, Color fallback, std::string_view label)
{
    return ReadValue<Color>(data, fallback, label);
}

Rect ReadRect(const nlohmann::json& data, Rect fallback, std::string_view label)
{
    return ReadValue<Rect>(data, fallback, label);
}

Vector4 ReadVector4(const nlohmann::json& data, Vector4 fallback, std::string_view label)
{
    float c[4] = {0, 0, 0, 0};
    // One to four numbers are accepted, so [1, 2] becomes (1, 2, 0, 0). An empty or longer array
    // falls through to the error at the end.
    if (data.is_array() && !data.empty() && data.size() <= 4)
    {
        for (size_t i = 0; i < data.size(); ++i)
        {
            if (!data[i].is_number())
            {
                Log::Error(Str(label, ": expected a vector of numbers, found ", JsonSummary(data)));
                // One bad component rejects the whole vector; components already read are not
                // mixed with the fallback.
                return fallback;
            }
            c[i] = data[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    if (data.is_object())
    {
        const char* keys[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i)
            if (data.contains(keys[i]))
            {
                if (!data[keys[i]].is_number())
                {
                    Log::Error(Str(label, ": expected a vector of numbers, found ", JsonSummary(data)));
                    return fallback;
                }
                c[i] = data[keys[i]].get<float>();
            }
        return {c[0], c[1], c[2], c[3]};
    }
    Log::Error(Str(label, ": expected a vector, found ", JsonSummary(data)));
    return fallback;
}

} // namespace engine::asset_json
