#pragma once
// A leftover test: one bone of the skeleton on this object follows the pointer.

#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

#include <string>

namespace engine
{
class Bone;
class SkeletonComponent;
} // namespace engine

class ShootTest : public engine::Behaviour
{
    ENGINE_CLASS(ShootTest, engine::Behaviour)

public:
    std::string boneName;
    // The followed bone of the current skeleton (null when it has none of that name).
    engine::Bone* bone = nullptr;
    engine::Vector3 targetPosition;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnUpdateLocal(engine::SkeletonComponent& skeleton);

    engine::Handle<engine::SkeletonComponent> _skeleton;
    engine::Event<engine::SkeletonComponent&>::Token _hook = 0;
};
