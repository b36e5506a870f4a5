/*
 * Turns floats into the text an XML document carries and reads floats, 32-bit integers and
 * booleans back from such text. The readers first strip surrounding white space and then demand
 * that the whole remainder form one value. Trailing characters or a number out of range therefore
 * give an empty optional, not a partial result.
 */
#include "engine/services/XmlValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine
{

namespace
{
std::string_view Trimmed(std::string_view text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::string XmlValueText::Float(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0.0f)
        return std::signbit(value) ? "-0" : "0";
    // The round-trip form of a single: 7 significant digits when they read back to the same bits,
    // else 9; laid out as the general format does (trailing zeros dropped, plain for decimal
    // exponents -4 to below the digit count, else "1E+07", "1E-05").
    for (int precision : {7, 9})
    {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
        std::string sci(buffer, end);
        float back = 0;
        // One sixtieth needs the second pass: seven digits give 0.01666667, which reads back as a
        // neighbouring float, so nine digits are used and give 0.0166666675.
        std::from_chars(sci.data(), sci.data() + sci.size(), back);
        if (precision == 7 && back != value)
            continue;
        size_t e = sci.find('e');
        int exponent = std::atoi(sci.c_str() + e + 1);
        const bool negative = sci.front() == '-';
        std::string digits;
        for (char c : sci.substr(0, e))
            if (c >= '0' && c <= '9')
                digits.push_back(c);
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        std::string out = negative ? "-" : "";
        // The upper limit moves with the digit count: 10000000 reads back from seven digits and,
        // with exponent 7, becomes 1E+07, while 16777216 needs nine digits and stays plain.
        if (exponent <= -5 || exponent >= precision)
        {
            out += digits.substr(0, 1);
            if (digits.size() > 1)
                out += "." + digits.substr(1);
            std::string ex = std::to_string(std::abs(exponent));
            if (ex.size() < 2)
                ex.insert(0, "0");
            return out + (exponent < 0 ? "E-" : "E+") + ex;
        }
        if (exponent < 0)
            return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        // Exponent plus one is the number of digits before the point: 1500 has digits 15 and
        // exponent 3, so two zeros are padded; 2.5 has digits 25 and exponent 0, so the point
        // follows the first digit.
        size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole)
            return out + digits + std::string(whole - digits.size(), '0');
        return out + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return "0"; // not reached: nine digits always read back
}

std::optional<float> XmlValueText::ParseFloat(std::string_view text)
{
    text = Trimmed(text);
    if (text == "INF")
        return HUGE_VALF;
    if (text == "-INF")
        return -HUGE_VALF;
    if (text == "NaN")
        return std::nanf("");
    // from_chars takes a leading minus but no plus, so one plus is removed by hand and a second
    // sign after it is refused.
    bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-'))
        return std::nullopt;
    // from_chars would also accept words such as "inf" and "nan" in any letter case; this filter
    // leaves only the exact spellings tested above.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int32_t> XmlValueText::ParseInt32(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // 2147483648 is one above the range and gives nothing, as does "12.5", where parsing stops at
    // the point.
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> XmlValueText::ParseBool(std::string_view text)
{
    // The comparison is case-sensitive, so "True" gives nothing.
    text = Trimmed(text);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace engine
