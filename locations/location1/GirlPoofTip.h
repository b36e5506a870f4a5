#pragma once
// The form-switch tutorial. Once the dog has fallen the screen darkens, a pointer shows the girl and
// only her body takes taps (the switch); as the cube head, a spot follows the player and only the
// dog's box takes taps, with a spoken reminder while the cube head stands still. It fades away as
// soon as the cube head acts on the box. Only `_watch` and `_moved` are saved.

#include <memory>

#include "core/character/AnimationToAction.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class Image;
class Material;
class Renderer;
class SkeletonAnimation;
class Text;
class TrackEntry;
} // namespace engine

namespace location1
{

class GirlPoofTip : public engine::Behaviour
{
    ENGINE_CLASS(GirlPoofTip, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    void Activate();
    void HandleFadeInComplete(engine::TrackEntry* entry);
    void HandleOutComplete(engine::TrackEntry* entry);

    engine::Routine FadeIn(float seconds);
    engine::Routine FadeOut(float seconds);
    engine::Routine SwitcherToPoses();
    engine::Routine IdleSw();

    // The overlay's own copy of the tip material (null before start-up or without one).
    engine::Material* OverlayMaterial() const { return _material.get(); }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorCubeTip;
    engine::Handle<engine::Renderer> MeshRenderer;
    engine::Handle<engine::Renderer> MeshRendererCubeTip;
    ::AnimationToAction AnimationToAction;
    ::AnimationToAction AnimationToActionCubeTip;
    engine::Handle<engine::Image> FadeImage;
    engine::Handle<engine::Collider2D> ColliderToEnable;
    std::shared_ptr<engine::Material> TipMaterial;
    engine::Handle<engine::Transform> DogBoxTransform;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::Text> TextGirl1;
    engine::Handle<engine::Text> TextGirl2;
    engine::Handle<engine::Text> TextCube1;
    engine::Handle<engine::Text> TextCube2;

private:
    engine::Routine FadeOutWhenCube();

    bool _watch = false;
    bool _moved = false;
    std::shared_ptr<engine::Material> _material;
};

} // namespace location1
