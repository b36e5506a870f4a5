#pragma once
// The tutorial in which the girl picks up the hint device: while it waits, the screen is darkened,
// the device glows above the darkness and only it takes taps. After the pickup the HUD's hint
// button appears, the darkness lifts, a checkpoint is taken and pause-menu saving is allowed again.
// A game loaded after the pickup shows no tip and frees input and saving at once.

#include <cstdint>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/physics/MouseHandler.h"

class HintButtonAppear;
class SoundHelperObject;
namespace engine
{
class Image;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class PipBoyTip : public InteractableObject, public engine::MouseHandler
{
    ENGINE_CLASS(PipBoyTip, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    void OnFadeInComplete(engine::TrackEntry* entry);
    // A game loaded after the pickup: no tip, input and saving free. The door calls it for a tip
    // that is restored inactive and so never starts.
    void PickedUpBeforeLoad();
    bool Used() const { return _used; }

    // The engine's own pointer notices on the tip's collider.
    void OnMouseDown() override { OnMouseClick(); }
    void OnMouseOver() override;

    engine::Routine Setup();
    engine::Routine AfterUse();
    engine::Routine FadeIn(float seconds);
    engine::Routine FadeOut(float seconds);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> PipBoyUI;
    engine::Handle<engine::Image> FadeImage;
    engine::Handle<::HintButtonAppear> HintButtonAppear;
    engine::Handle<engine::GameObject> RedLine;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void Play(const char* animation, bool loop);

    bool _used = false;
    uint64_t _fadeInListener = 0;
};

} // namespace location1
