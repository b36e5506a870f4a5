#pragma once
// A box beside the mirror that only the cube can use; used, it shows its other picture.

#include <memory>

#include "core/interaction/InteractableObject.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location2
{

class MainMirror;

class Box : public InteractableObject
{
    ENGINE_CLASS(Box, InteractableObject)

public:
    void OnUse() override;
    void OnMouseClick() override;

    engine::Handle<location2::MainMirror> MainMirror;
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<engine::Sprite> ActiveSprite;
};

} // namespace location2
