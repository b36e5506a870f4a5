#pragma once
// A collectible bug (book key "Buglock") whose collected flag lives in SaveHelper42.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SaveHelper42;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Buglock : public InteractableObjectMini
{
    ENGINE_CLASS(Buglock, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    std::string CollectionPrefab;
    engine::Handle<::SaveHelper42> SaveHelper;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location6
