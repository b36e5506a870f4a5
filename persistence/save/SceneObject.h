#pragma once
// The saved state of one identified scene object: its identity, template, transform, active flag
// and the saved components, in the object's component order.

#include <memory>
#include <optional>
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassRegistry.h"
#include "persistence/save/ObjectComponent.h"

class SceneObject
{
    ENGINE_RECORD(SceneObject)

public:
    std::optional<std::string> name;
    // Template path in the content's templates, to re-create the object when a scene lacks it.
    std::optional<std::string> prefabName;
    std::optional<std::string> id;
    // The parent's identity; null without a parent or when the parent has none.
    std::optional<std::string> idParent;
    bool active = false;
    engine::Vector3 position;
    engine::Vector3 localPosition;
    engine::Vector3 localScale;
    engine::Quaternion rotation;
    // Written as an empty record and read back as no object: only idParent links a child to its parent.
    engine::Handle<engine::Transform> Parent;
    engine::Array<std::shared_ptr<ObjectComponent>> objectComponents;
};
