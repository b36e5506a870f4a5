#pragma once
// A wheel of the music box: dragged round by the pointer on its collider, it turns its bone; once
// the box is on it also spins by itself. Its sound marks a change of direction.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/interface/EventHandlers.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
} // namespace engine

namespace location6
{

class BoneRotator : public InteractableObject,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler
{
    ENGINE_CLASS(BoneRotator, InteractableObject)

public:
    void Update() override;
    void OnMouseOn() override {}
    void OnMouseClick() override {}
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // One step of a drag to `angle` (degrees): the reversal sound and the bone's rotation.
    void DragTo(float angle);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Collider2D> Collider;
    std::string Bone;
    std::string Animaion;
    bool Activated = false;

private:
    float PointerAngle() const;
    float BoneRotation() const;
    void SetBoneRotation(float degrees);

    bool _drag = false;
    bool _pointerInside = false;
    float _startAngle = 0.0f;
    float _startCircleAngle = 0.0f;
    float _rememberAngle = 0.0f;
    int _direction = 0;
};

} // namespace location6
