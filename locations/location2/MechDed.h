#pragma once
// The mechanical grandpa: greets the player once when she first stands at his point, then talks
// to the cube or shows his own bubble to the girl; catches the lollipop the hand passes on.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class SpeechBubble;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class MechDed : public InteractableObject
{
    ENGINE_CLASS(MechDed, InteractableObject)

public:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    void OnUse() override;

    void TakeLollipop();
    void checkoutBubblePosition();
    void CubeBubbleEnds();
    void PlayerCompleteHandle(engine::TrackEntry* entry);
    bool Played() const { return _played; }
    // Where the bubble goes from the player's position, upside down on the upper map.
    static engine::Vector3 BubbleOffset(bool top);

    engine::Handle<VerticeMovementMap> MapTop;
    engine::Handle<VerticeMovementMap> MapBottom;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<SpeechBubble> CubeBubble;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Cutscene();
    void OnComplete(engine::TrackEntry* entry);
    void Sound(const char* name);

    bool _played = false;
    bool _bubbles = false;
    uint64_t _bodyToken = 0;
    engine::Handle<engine::SkeletonAnimation> _body;
    uint64_t _endToken = 0;
};

} // namespace location2
