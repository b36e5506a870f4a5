#pragma once
// A box that opens at one tap and closes (its opening played backwards) at the next.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class EmptyBox : public InteractableObject
{
    ENGINE_CLASS(EmptyBox, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Closing();

    bool _opened = false;
    float _timeSinceLastOpen = -0.9f;
};

} // namespace location1
