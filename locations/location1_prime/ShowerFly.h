#pragma once
// A fly that plays its click animation on a tap and joins the collection book on the first.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class ShowerFly : public InteractableObjectMini
{
    ENGINE_CLASS(ShowerFly, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    std::string CollectionTemplate;

private:
    bool _collected = false;
    bool _animating = false;
};

} // namespace Location1_
