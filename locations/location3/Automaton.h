#pragma once
// The automaton in the market: each of the first four uses gets its own reaction, and the fourth
// gives out the cloak.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Automaton : public InteractableObject
{
    ENGINE_CLASS(Automaton, InteractableObject)

public:
    Automaton();
    void Start() override;
    void OnUse() override;
    void HideCoat();
    int TimesUsed() const { return _timesUsed; }
    // The player's wait before the automaton moves, by form.
    static float Wait(bool cube) { return cube ? 0.6331956f : 0.8001177f; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> Spider;
    engine::Handle<engine::Transform> SpiderEndPoint;
    engine::Handle<engine::SkeletonAnimation> Rub;
    engine::Handle<engine::GameObject> Wig;
    engine::Array<std::string> AnimationsOrder;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void SetTimeScale(float scale);
    void CoatOut();
    engine::Routine Use();
    engine::Routine SpiderRun();

    int _timesUsed = 0;
    bool _coatTaken = false;
};

} // namespace InteractableObjects::Location3
