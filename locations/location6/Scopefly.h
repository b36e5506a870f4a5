#pragma once
// A collectible flying creature (book key "Zukoplayer") that plays its tap animations in turn.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Scopefly : public InteractableObjectMini
{
    ENGINE_CLASS(Scopefly, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Array<std::string> Animations;
    std::string IdleAnimation;

private:
    void OnComplete(engine::TrackEntry* entry);

    bool _collected = false;
    int _currAnim = 0;
    float _t = 0.0f;
};

} // namespace location6
