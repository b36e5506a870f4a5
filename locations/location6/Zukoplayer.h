#pragma once
// A collectible creature (book key "Zukoplayer") that plays its tap animations in turn, each with
// its numbered sound, and now and then scratches itself.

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

class Zukoplayer : public InteractableObjectMini
{
    ENGINE_CLASS(Zukoplayer, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Array<std::string> Animations;

private:
    void OnComplete(engine::TrackEntry* entry);

    bool _collected = false;
    int _currAnim = 0;
};

} // namespace location6
