/*
 * Declares the snail's puzzle and escape state together with the scene objects it switches. Other
 * classes report slots through OnSlotSet, start the escape with OnHoover or skip to its end with
 * Done, and read progress through the two const queries.
 */
#pragma once
// The singing snail by the bagpipes: out of tune until all four slots are right, then in tune, its
// song kept at the music's position; it leaves once the hoover has taken its chick.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class AudioSource;
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Backpipes;

class Snail : public InteractableObject
{
    ENGINE_CLASS(Snail, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    // Left empty on purpose of overriding: the base class's reaction to the pointer does not run
    // for the snail.
    void OnMouseOn() override {}
    void OnUse() override;

    void InitSnail();
    void OnSlotSet(int i, bool ok);
    void OnHoover();
    void Done();
    bool IsSolved() const { return _taskSolved; }
    // True from the start of the capture animation, so the snail may still be visible.
    bool Escaped() const { return _escaped; }
    void OnComplete(engine::TrackEntry* entry);

    // The length also sets the range of indexes OnSlotSet accepts.
    engine::Array<bool> SlotsCorrect = engine::Array<bool>::New(4);
    engine::Array<engine::Handle<engine::Collider2D>> SlotColliders;
    engine::Handle<engine::GameObject> ToEnable;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> PtenecAnimator;
    engine::Handle<Backpipes> backpipes;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<SpeechBubble> CubeBubble;
    engine::Handle<engine::GameObject> UIToDeactivateOnClick;
    engine::Handle<engine::GameObject> UIToActivateOnClick;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> CameraSoundHelper;

private:
    void GoneLook();
    void Sing(const char* song, const char* animation);
    void DisableSlotColliders(bool children);
    void checkoutNewGoal();

    // True only while the chick is being captured; cleared when that animation completes or by
    // Done.
    bool _startEscape = false;
    bool _activated = false;
    bool _escaped = false;
    bool _taskSolved = false;
    engine::Handle<engine::AudioSource> _audioMaster;
    engine::Handle<engine::AudioSource> _audioSlave;
    // Zero means that OnComplete has not been subscribed yet.
    uint64_t _completeToken = 0;
};

} // namespace Location1_
