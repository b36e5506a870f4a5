#pragma once
// A jumping creature that reacts to a tap and joins the collection book on the first one.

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

class Jumper : public InteractableObjectMini
{
    ENGINE_CLASS(Jumper, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string CollectionTemplate;

private:
    bool _collected = false;
};

} // namespace Location1_
