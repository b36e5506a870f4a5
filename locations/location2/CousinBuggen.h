#pragma once
// The sleeping cousin: awake while the player stands at his spot, asleep otherwise; talking to him
// records the storyteller "Bugen".

#include "core/interaction/InteractableObject.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class CousinBuggen : public InteractableObject
{
    ENGINE_CLASS(CousinBuggen, InteractableObject)

public:
    static constexpr const char* _teller = "Bugen";

    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    void OnUse() override;

    bool Sleeping() const { return _s; }
    void SetSleeping(bool sleeping);
    void StartJunkleSpeach();
    void PlayerCompleteHandle(engine::TrackEntry* entry);

    engine::Handle<engine::GameObject> Bubbles;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<VerticeMovementMap> MapToWatch;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void OnComplete(engine::TrackEntry* entry);

    bool _s = false;
    uint64_t _bodyToken = 0;
    engine::Handle<engine::SkeletonAnimation> _body;
};

} // namespace location2
