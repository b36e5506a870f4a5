#pragma once
// The insect by the jam: it fidgets, and at the perfume's smell flies into the waiting aquarium,
// drinks from the broken jar, or only flies about.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Aquarium;
class JamJar;
class SaveHelper32;

class Komar : public engine::Behaviour
{
    ENGINE_CLASS(Komar, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void ReactOnSmell();

    engine::Handle<SaveHelper32> SaveHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<JamJar> Jam;
    engine::Handle<Aquarium> Aqua;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool InAqua = false;
    bool AnimationProcess = false;
    bool AquaReady = false;

private:
    bool Inside() const;
    void RestIdle();
    void React(const char* animation);
    void SetDepth(float z);

    float _idleDelay = 0.0f;
    engine::Handle<engine::Transform> _transform;
    SkeletonListener _completion;
    SkeletonListener _landing;
};

} // namespace InteractableObjects::Location3
