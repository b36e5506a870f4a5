/*
 * Reads vectors, rotations and colours from scene JSON. Each Get passes a reader lambda to Make,
 * which keeps one descriptor for it; the descriptor's FromJson runs the reader and, when it
 * refuses, reports the error to the context and returns the default value. Most readers try the
 * array form first and then the object form on the same preset floats.
 */
#include "engine/math/MathTypes.h"

#include <nlohmann/json.hpp>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/Value.h"

namespace engine
{
namespace
{
// Needs room for maxCount floats in out. Entries beyond the array's length keep their preset, so
// [1, 2] read as a Vector3 has z 0. A failure midway leaves earlier entries written, but the
// readers then call Fields, which refuses an array, and the values are dropped.
bool Numbers(const nlohmann::json& d, size_t minCount, size_t maxCount, float* out)
{
    if (!d.is_array() || d.size() < minCount || d.size() > maxCount)
        return false;
    for (size_t i = 0; i < d.size(); ++i)
    {
        if (!d[i].is_number())
            return false;
        out[i] = d[i].get<float>();
    }
    return true;
}

// Each character of names is one key. Absent keys keep their preset and other keys are ignored, so
// {"y": 2} read as a Vector2 gives (0, 2) and {} gives the presets.
bool Fields(const nlohmann::json& d, const char* names, float* out)
{
    if (!d.is_object())
        return false;
    for (size_t i = 0; names[i]; ++i)
    {
        std::string k(1, names[i]);
        // The check must come first, because indexing a const JSON object with an absent key is
        // undefined.
        if (d.contains(k))
        {
            if (!d[k].is_number())
                return false;
            out[i] = d[k].get<float>();
        }
    }
    return true;
}

template <class T, class Read>
class ValueType final : public TypeInfo
{
public:
    ValueType(const char* name, Read read) : TypeInfo(TypeKind::EngineValue, name), _read(read) {}
    Value Default() const override { return Value::From<T>(T{}); }
    Value FromJson(const nlohmann::json& d, DataContext& context) const override
    {
        T out{};
        if (!_read(d, out))
        {
            context.Error(Str("expected a ", Name(), ", found ", JsonSummary(d)));
            return Default();
        }
        return Value::From<T>(out);
    }

private:
    Read _read;
};

template <class T, class Read>
const TypeInfo& Make(const char* name, Read read)
{
    // Each lambda has its own type, so each Get has its own static here. It is built on the first
    // call and the reference stays valid afterwards.
    static ValueType<T, Read> type(name, read);
    return type;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

const TypeInfo& TypeOfImpl<Vector2>::Get()
{
    return Make<Vector2>("Engine.Vector2", [](const nlohmann::json& d, Vector2& v) {
        float f[2] = {0, 0};
        if (!Numbers(d, 2, 2, f) && !Fields(d, "xy", f))
            return false;
        v = {f[0], f[1]};
        return true;
    });
}

const TypeInfo& TypeOfImpl<Vector3>::Get()
{
    return Make<Vector3>("Engine.Vector3", [](const nlohmann::json& d, Vector3& v) {
        float f[3] = {0, 0, 0};
        if (!Numbers(d, 2, 3, f) && !Fields(d, "xyz", f))
            return false;
        v = {f[0], f[1], f[2]};
        return true;
    });
}

const TypeInfo& TypeOfImpl<Quaternion>::Get()
{
    return Make<Quaternion>("Engine.Quaternion", [](const nlohmann::json& d, Quaternion& q) {
        if (d.is_number())
        {
            q = Quaternion::Euler(0, 0, d.get<float>());
            return true;
        }
        float f[3] = {0, 0, 0};
        if (!Numbers(d, 3, 3, f) && !Fields(d, "xyz", f))
            return false;
        q = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    });
}

const TypeInfo& TypeOfImpl<Color>::Get()
{
    return Make<Color>("Engine.Color", [](const nlohmann::json& d, Color& c) {
        // Alpha starts at 1, so colours given without it are opaque.
        float f[4] = {0, 0, 0, 1};
        if (d.is_string())
        {
            std::string s = d.get<std::string>();
            // One '#' plus three or four pairs of digits; checking the size first also keeps the
            // indexing below in range.
            if (s.size() != 7 && s.size() != 9)
                return false;
            if (s[0] != '#')
                return false;
            for (size_t i = 0; i < (s.size() - 1) / 2; ++i)
            {
                int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
                if (hi < 0 || lo < 0)
                    return false;
                // A pair spans 0..255 and is scaled to 0..1: "#ff8000" gives 1, 128/255 (about
                // 0.502) and 0.
                f[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
        }
        else if (!Numbers(d, 3, 4, f) && !Fields(d, "rgba", f))
            return false;
        c = {f[0], f[1], f[2], f[3]};
        return true;
    });
}

} // namespace engine
