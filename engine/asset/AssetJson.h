#pragma once
// Reading the values of asset data files. Each reader gives the fallback, with one error line that
// starts with `label`, when the data has the wrong form.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::asset_json
{

float ReadFloat(const nlohmann::json& data, float fallback, std::string_view label);
// [x, y] or {"x":.., "y":..}.
Vector2 ReadVector2(const nlohmann::json& data, Vector2 fallback, std::string_view label);
Vector3 ReadVector3(const nlohmann::json& data, Vector3 fallback, std::string_view label);
// [x, y, z, w] (missing components are 0) or {"x":.., ...}.
Vector4 ReadVector4(const nlohmann::json& data, Vector4 fallback, std::string_view label);
// [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
Color ReadColor(const nlohmann::json& data, Color fallback, std::string_view label);
// [x, y, width, height] or {"x":.., "y":.., "width":.., "height":..}.
Rect ReadRect(const nlohmann::json& data, Rect fallback, std::string_view label);

} // namespace engine::asset_json
