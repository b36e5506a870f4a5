#pragma once
// One slot of a collection book page: empty, or holding the creature of its ID.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class PageContent : public engine::Behaviour
{
    ENGINE_CLASS(PageContent, engine::Behaviour)

public:
    bool Empty = true;
    std::string ID;
    engine::Handle<engine::GameObject> GameObject;
};
