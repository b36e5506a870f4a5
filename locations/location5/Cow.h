#pragma once
// The cow below the singers: it plays along with songs 1 and 3, falls asleep to song 2 (which
// switches its sleep objects) and otherwise idles anxiously. It carries the lift handle.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
class SpeechBubbleBig;
namespace engine
{
class GameObject;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class SingersProcess;

class Cow : public InteractableObject
{
    ENGINE_CLASS(Cow, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void OnComplete(engine::TrackEntry* entry);
    // The row's announcement.
    void SongReaction(bool allAgree, int song);
    void HideHandle();
    void ClimbReaction();
    bool Sleeping() const { return _sleeping; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Skeleton;
    engine::Handle<Location5::SingersProcess> SingersProcess;
    engine::Handle<SpeechBubbleBig> Bubble;
    engine::Handle<engine::GameObject> ToEnableOnSleep;
    engine::Handle<engine::GameObject> ToDisableOnSleep;
    engine::Handle<engine::GameObject> TipsToActivate;
    engine::Handle<engine::GameObject> TipsToActivate2;
    engine::Handle<engine::GameObject> TipsToActivate3;
    engine::Handle<engine::GameObject> TipsToActivate4;
    engine::Handle<engine::GameObject> TipsToDeactivate;
    engine::Handle<engine::GameObject> TipsToDeactivate2;
    engine::Handle<engine::GameObject> Handle;
    bool HandleTaken = false;

private:
    void RandomIdle();

    bool _sleeping = false;
    bool _dontContinue = false;
    bool _tips = false;
    int _index = 0;
    bool _oneSing = false;
};

} // namespace InteractableObjects::Location5
