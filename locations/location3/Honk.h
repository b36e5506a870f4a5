#pragma once
// The horn by the cage: at the locked cage the dog barks and the trader reacts; with the cage open
// the dog runs off into the hills. It takes the next use once its own animation has ended.

#include "engine/object/HandleType.h"
#include "core/interaction/InteractableObject.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Hills;
class MonsterCage;

class Honk : public InteractableObject
{
    ENGINE_CLASS(Honk, InteractableObject)

public:
    void Start() override;
    void OnUse() override;

    engine::Handle<engine::SkeletonAnimation> AnimationSystem;
    engine::Handle<::InteractableObjects::Location3::MonsterCage> MonsterCage;
    engine::Handle<::InteractableObjects::Location3::Hills> Hills;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Blow();

    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
