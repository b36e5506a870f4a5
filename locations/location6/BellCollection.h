#pragma once
// A collectible bell (book key "Bell"): each tap rings its next entry; the third collects it and
// moves its tap area, the fourth sends it off, and after a short wait it appears again.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class BellCollection : public InteractableObjectMini
{
    ENGINE_CLASS(BellCollection, InteractableObjectMini)

public:
    void Start() override;
    void OnEnable() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Array<std::string> Animations;
    std::string IdleAnimation;
    engine::Handle<engine::Collider2D> FirstCollider;
    engine::Handle<engine::Collider2D> SecondCollider;

private:
    void OnComplete(engine::TrackEntry* entry);
    void Appeared();
    void Areas(bool first, bool second);
    engine::Routine ReturnWait();

    bool _collected = false;
    int _currAnim = 0;
    float _t = 0.0f;
    bool _delay = false;
};

} // namespace location6
