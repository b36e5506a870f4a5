#pragma once
// Eyes of the many-eyed creature that follow the pointer: each eye bone object moves from its rest
// place towards the pointer by at most its radius, at a limited speed.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/skeleton/SkeletonUtilityConstraint.h"

namespace engine
{
class Camera;
}

namespace location1
{

class ManyeyedEyeConstraint : public engine::SkeletonUtilityConstraint
{
    ENGINE_CLASS(ManyeyedEyeConstraint, engine::SkeletonUtilityConstraint)

public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoUpdate() override;

    engine::Array<engine::Handle<engine::Transform>> eyes;
    engine::Array<float> Radiuses;
    engine::Vector3 targetPosition;
    float speed = 10.0f;

private:
    std::vector<engine::Vector3> origins;
    engine::Handle<engine::Camera> _cam;
};

} // namespace location1
