#pragma once
// A slug that turns green when tapped and red 3 s later; every tap runs its own timer.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location1
{

class Slug : public InteractableObject
{
    ENGINE_CLASS(Slug, InteractableObject)

public:
    void OnMouseClick() override;

    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<engine::Sprite> Green;
    std::shared_ptr<engine::Sprite> Red;

private:
    engine::Routine BackToRed();
};

} // namespace location1
