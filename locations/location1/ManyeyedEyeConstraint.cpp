/*
 * Shifts a set of eye transforms towards the pointer, around rest positions held in origins.
 * OnEnable records those positions in local space, DoUpdate measures from them, and OnDisable
 * writes them back. Until OnEnable has run, origins is empty and DoUpdate moves nothing.
 */
#include "locations/location1/ManyeyedEyeConstraint.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ManyeyedEyeConstraint, "InteractableObjects.Location1.ManyeyedEyeConstraint")
{
    builder.Field("eyes", &ManyeyedEyeConstraint::eyes).DontSave();
    builder.Field("Radiuses", &ManyeyedEyeConstraint::Radiuses).DontSave();
    builder.Field("targetPosition", &ManyeyedEyeConstraint::targetPosition).DontSave();
    builder.Field("speed", &ManyeyedEyeConstraint::speed).DontSave();
}

void ManyeyedEyeConstraint::Start()
{
    _cam = engine::Camera::main();
    // DoUpdate stops at the shortest of its arrays, so eyes without a radius are skipped rather
    // than read out of range.
    if (Radiuses.Length() < eyes.Length())
        engine::Log::Warning(engine::Str("ManyeyedEyeConstraint ", Name(), ": ", eyes.Length(), " eyes but ",
                                         Radiuses.Length(), " radii; the others stay still"));
}

void ManyeyedEyeConstraint::OnEnable()
{
    origins.clear();
    // An empty handle still adds an entry, which keeps origins[i] matched to eyes[i].
    for (auto& eye : eyes)
        origins.push_back(eye.Get() ? eye->localPosition() : engine::Vector3{});
    engine::SkeletonUtilityConstraint::OnEnable();
}

void ManyeyedEyeConstraint::OnDisable()
{
    for (size_t i = 0; i < eyes.Length() && i < origins.size(); ++i)
        if (engine::Transform* eye = eyes[i].Get())
            eye->SetLocalPosition(origins[i]);
    engine::SkeletonUtilityConstraint::OnDisable();
}

void ManyeyedEyeConstraint::DoUpdate()
{
    engine::Vector3 pointer = engine::Input::mousePosition();
    // Without a camera the previous targetPosition stays in use.
    if (engine::Camera* cam = _cam.Get())
        targetPosition = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    size_t n = std::min({eyes.Length(), Radiuses.Length(), origins.size()});
    for (size_t i = 0; i < n; ++i)
    {
        engine::Transform* eye = eyes[i].Get();
        if (!eye)
            continue;
        // The rest position is local to the eye's parent but is converted with this object's
        // transform, so the two agree when the eyes are its direct children.
        engine::Vector3 o = GetTransform()->TransformPoint(origins[i]);
        engine::Vector2 v{targetPosition.x - o.x, targetPosition.y - o.y};
        // Distances under one unit are kept, so the eye eases to its centre as the pointer nears.
        // With radius 0.2, a pointer (3, 4) away gives an offset of (0.12, 0.16), while one (0.5,
        // 0) away gives (0.1, 0).
        if (v.Magnitude() > 1.0f)
            v = v.Normalized();
        engine::Vector3 goal{o.x + v.x * Radiuses[i], o.y + v.y * Radiuses[i], 0.0f};
        // Speed is in units per second: 10 with a 0.02 s frame allows a step of 0.2.
        eye->SetPosition(engine::Vector3::MoveTowards(eye->position(), goal, speed * engine::Time::deltaTime()));
    }
}

} // namespace location1
