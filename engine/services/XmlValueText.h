#pragma once
// The XML serialiser's text of simple values in attributes and elements: culture-free numbers with
// a decimal point, "true"/"false". Reading is as lenient as the serialiser's (surrounding white
// space; "1"/"0" for booleans; "INF", "-INF", "NaN" and exponents for floating-point numbers) and
// gives nothing for any other text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class XmlValueText
{
public:
    // A single as .NET Framework writes one in XML, its round-trip form: "2", "0.0166666675",
    // "16777216", "1E+07", "INF".
    static std::string Float(float value);
    static std::string Int(int64_t value) { return std::to_string(value); }
    static std::string Bool(bool value) { return value ? "true" : "false"; }

    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int32_t> ParseInt32(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
};

} // namespace engine
