#pragma once
// The first prankster, also a creature of the collection book: it plays its idle once, rests 3 to
// 10 s untappable, and so on; a tap during the idle freezes it and plays its next tap animation.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Prikoluha1 : public InteractableObjectMini
{
    ENGINE_CLASS(Prikoluha1, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void Init();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<std::string> Animations;
    std::string CollectionTemplate;
    engine::Handle<engine::Collider2D> Collider;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine Rest();
    void SetCollider(bool on);

    int _currAnim = 0;
    bool _collected = false;
};

} // namespace InteractableObjects::Location7
