#pragma once
// Copies one image's fill amount to another every frame.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Image;
}

class ImageFillMirror : public engine::Behaviour
{
    ENGINE_CLASS(ImageFillMirror, engine::Behaviour)

public:
    void Update() override;

    engine::Handle<engine::Image> ImageToCopy;
    engine::Handle<engine::Image> CopyTo;
};
