#pragma once
// Holds two pictures of the loading screen for the designers (an interface image and a sprite);
// it does nothing of its own.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class LoaderScriptHelper : public engine::Behaviour
{
    ENGINE_CLASS(LoaderScriptHelper, engine::Behaviour)

public:
    engine::Handle<engine::Image> Img;
    std::shared_ptr<engine::Sprite> Spr;

};
