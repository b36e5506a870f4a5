#pragma once
// The one-time tip in front of the first ladder: the scene dims, a picture and a text show, the
// cube head is asked to switch to the girl, and only the tip can be tapped until the player has
// used the ladder through it.

#include "core/interaction/InteractableObject.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
class Text;
class TrackEntry;
} // namespace engine

namespace location2
{

class ClimbTutorial : public InteractableObject
{
    ENGINE_CLASS(ClimbTutorial, InteractableObject)

public:
    void Start() override;
    void OnEnable() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    bool Solved() const { return _solved; }

    engine::Handle<engine::SkeletonAnimation> Animator1;
    engine::Handle<engine::SkeletonAnimation> Animator2;
    engine::Handle<engine::GameObject> UITip;
    engine::Handle<engine::GameObject> Dark;
    engine::Handle<engine::Text> Text1;
    engine::Handle<engine::Text> Text2;
    engine::Handle<engine::Collider2D> Collider;
    engine::Array<engine::Handle<engine::Collider2D>> ToDisable;
    engine::Handle<InteractableObject> ToUse;

private:
    engine::Routine Tutorial();
    engine::Routine FadeText(bool in);
    void ShowPicture(engine::SkeletonAnimation* picture);
    void OnPictureComplete(engine::TrackEntry* entry);
    void SetColliders(bool on);
    void HideAll();
    void Close();

    bool _solved = false;
    bool _started = false;
    uint64_t _token1 = 0;
    uint64_t _token2 = 0;
};

} // namespace location2
