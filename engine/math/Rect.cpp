/*
 * Reads a rectangle from scene JSON as four numbers or as an object with named sides. Input of
 * another shape is reported to the context and gives the all-zero default.
 */
#include "engine/math/Rect.h"

#include <nlohmann/json.hpp>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/reflect/Value.h"

namespace engine
{
namespace
{
class RectType final : public TypeInfo
{
public:
    RectType() : TypeInfo(TypeKind::EngineValue, "Engine.Rect") {}
    Value Default() const override { return Value::From<Rect>({}); }
    Value FromJson(const nlohmann::json& d, DataContext& context) const override
    {
        float f[4] = {0, 0, 0, 0};
        static const char* names[4] = {"x", "y", "width", "height"};
        bool ok = false;
        if (d.is_array() && d.size() == 4)
        {
            ok = true;
            // The comma expression stores the number and yields true; && stops before get on a
            // non-number, and one failure keeps ok false.
            for (size_t i = 0; i < 4; ++i)
                ok = ok && d[i].is_number() && (f[i] = d[i].get<float>(), true);
        }
        else if (d.is_object())
        {
            ok = true;
            // Absent names stay 0, so {"width": 5} gives (0, 0, 5, 0).
            for (size_t i = 0; i < 4; ++i)
                if (d.contains(names[i]))
                    ok = ok && d[names[i]].is_number() && (f[i] = d[names[i]].get<float>(), true);
        }
        if (!ok)
        {
            context.Error(Str("expected a rectangle [x, y, width, height], found ", JsonSummary(d)));
            return Default();
        }
        return Value::From<Rect>({f[0], f[1], f[2], f[3]});
    }
};
} // namespace

const TypeInfo& TypeOfImpl<Rect>::Get()
{
    static RectType type;
    return type;
}

} // namespace engine
