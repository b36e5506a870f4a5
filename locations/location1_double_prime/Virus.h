#pragma once
// The location's collectible creature: the first tap puts "Virus" into the collection book.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class Virus : public InteractableObject
{
    ENGINE_CLASS(Virus, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void Hide();

    std::string CollectionPrefab;
    engine::Handle<engine::SkeletonAnimation> Animator;
    bool Left = false;
    bool _collected = false;

private:
    bool _moved = false;
};

} // namespace location1pp
