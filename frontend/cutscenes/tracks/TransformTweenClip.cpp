/*
 * Reads the clip's two sizes from its data and later writes them, with the scene references, into
 * a playing copy's state. PrepareState must run before that state's OnSequenceStart, which reads
 * startLocation.
 */
#include "frontend/cutscenes/tracks/TransformTweenClip.h"

#include <utility>

#include "engine/math/MathTypes.h"
#include "engine/object/Transform.h"
#include "engine/reflect/DataContext.h"
#include "frontend/cutscenes/tracks/TransformTweenBehaviour.h"

namespace
{
// A missing key, or a value that does not turn into a vector, gives the zero vector.
engine::Vector3 ReadVector(const nlohmann::json& data, const char* key, const std::string& label)
{
    if (!data.contains(key))
        return {};
    engine::NullDataContext context(label);
    engine::Value v = engine::TypeOf<engine::Vector3>().FromJson(data[key], context);
    const auto* vector = v.As<engine::Vector3>();
    return vector ? *vector : engine::Vector3{};
}

engine::Transform* Reference(const nlohmann::json& data, const char* key, engine::DataContext& context)
{
    // An explicit null clears a reference the template set. The caller checks for the key first,
    // since constant JSON must not be indexed with a missing key.
    if (data[key].is_null())
        return nullptr;
    return static_cast<engine::Transform*>(context.ResolveComponent(data[key], engine::Transform::StaticClass()));
}
} // namespace

void TransformTweenClip::ReadFields(const nlohmann::json& data, const std::string& label)
{
    StartSize = ReadVector(data, "StartSize", label);
    EndSize = ReadVector(data, "EndSize", label);
}

void TransformTweenClip::PrepareState(engine::ClipState& state, engine::DataContext& context) const
{
    auto* tween = dynamic_cast<TransformTweenBehaviour*>(&state);
    if (!tween)
        return;
    // The clip's own references; a template that names them keeps them when the clip does not.
    for (auto [key, field] : {std::pair{"startLocation", &tween->startLocation}, std::pair{"endLocation", &tween->endLocation},
                              std::pair{"newParent", &tween->newParent}})
        if (Data().contains(key))
            *field = Reference(Data(), key, context);
    // Unlike the references, the sizes are copied unconditionally: template values for them are
    // overwritten, with zero when the clip names none.
    tween->startingSize = StartSize;
    tween->endSize = EndSize;
}
