#pragma once
// The saved state of one component: its class's full name and its captured fields, each as the
// pair (field name, value).

#include <optional>
#include <string>

#include "engine/reflect/ClassRegistry.h"
#include "engine/reflect/KeyValuePair.h"
#include "engine/reflect/List.h"
#include "engine/reflect/ObjectType.h"

class ObjectComponent
{
    ENGINE_RECORD(ObjectComponent)

public:
    using Fields = engine::List<engine::KeyValuePair<std::string, engine::Value>>;

    std::optional<std::string> componentName;
    // Part of the format; nothing sets or reads it.
    bool active = false;
    Fields fields = Fields::New();
};
