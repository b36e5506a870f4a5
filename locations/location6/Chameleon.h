#pragma once
// The chameleon, the forest's exit: it grows on three carrots, gets wings from the umbrella and
// takes the dragon mask; each goal is a scripted exchange with the player's body, and the last one
// starts the outro.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"
#include "locations/location6/Listen.h"

class SaveHelper63;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace location6
{

class CutsceneOutro;
class Grandmother;

class Chameleon : public InteractableObject
{
    ENGINE_CLASS(Chameleon, InteractableObject)

public:
    void Start() override;
    void Update() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    // The totem's call: the chameleon plays its intro.
    void StartIntro();
    // The umbrella's seven attachments on (or all cleared).
    void checkoutZont(bool on);
    // The dragon mask's attachments (on only; off leaves them).
    void checkoutAttachments(bool on);

    // The animation keys of a step, by carrots eaten (0..3).
    static const char* FeedKey(int n);
    static const char* UmbrellaKey(int sizeDropped);
    static const char* MaskKey(int sizeDropped);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::SaveHelper63> SaveHelper;
    engine::Handle<location6::Grandmother> Grandmother;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;
    engine::Handle<location6::CutsceneOutro> CutsceneOutro;
    engine::Handle<engine::GameObject> SizeDoneLine;
    engine::Handle<engine::GameObject> WingsDoneLine;
    engine::Handle<engine::GameObject> MaskDoneLine;

private:
    std::string Stage() const { return std::to_string(_sizeDropped + 1); }
    void OnComplete(engine::TrackEntry* entry);
    void handleCarrotDrop();
    void handleUmbrellaDrop();
    void checkoutMaskDrop(InventoryObjectRef obj);
    void handleMask(InventoryObjectRef obj);
    void checkoutMaskPartState(bool on);
    bool OnMaskEvent(const engine::SkeletonEvent& e);
    bool OnMaskComplete(engine::TrackEntry* entry);
    void checkoutFinish();
    engine::Routine maskDelay();
    engine::Routine TaskCompleted();
    void SetOwnCollider(bool on);

    bool _size = false;
    bool _wings = false;
    bool _mask = false;
    bool _introFinished = false;
    int _sizeDropped = 0;
    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
    InventoryObjectRef _object;
    Subscription _maskEvent;
    Subscription _maskComplete;
};

} // namespace location6
