#pragma once
// The guided tutorial that teaches opening the inventory and dragging the stone onto the control
// panel: once the player stands on its screen with an item, the scene darkens except for two spots,
// only the inventory button works, then only the panel takes the drop; it ends when the player
// starts the insertion. Its progress is not saved: it runs again whenever its object is enabled.

#include <memory>

#include "core/character/AnimationToAction.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class ButtonExtended;
class VerticeMovementMap;
namespace engine
{
class Image;
class Material;
class Renderer;
class SkeletonAnimation;
class Text;
class TrackEntry;
} // namespace engine

namespace location1
{

class ControlPult;

class InventoryOpenTip : public engine::Behaviour
{
    ENGINE_CLASS(InventoryOpenTip, engine::Behaviour)

public:
    // The factor for the drag-step pointer on a screen of that aspect (width / height).
    static float PointerScale(float aspect);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void HandleFadedIn(engine::TrackEntry* entry);
    void HandleInventoryOpenCycleComplete(engine::TrackEntry* entry);
    void HandleCompleteThird(engine::TrackEntry* entry);
    void HandleMoveCycleComplete(engine::TrackEntry* entry);
    void SetStone();

    engine::Routine MovingAwaiter();
    engine::Routine ThirdSetup();
    engine::Routine FadeIn(float seconds);
    engine::Routine FadeOut(float seconds);
    engine::Routine ChangeOnView(float seconds);
    engine::Routine FadeInSecond(float seconds);
    engine::Routine AwaiterForPuzzleSolved();

    engine::Handle<engine::Image> FadeImage;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorSecond;
    engine::Handle<engine::SkeletonAnimation> AnimatorThird;
    engine::Handle<engine::Renderer> MeshRenderer;
    engine::Handle<engine::Renderer> MeshRendererSecond;
    engine::Handle<engine::Renderer> MeshRendererThird;
    ::AnimationToAction AnimationToAction;
    engine::Handle<VerticeMovementMap> MapToBe;
    std::shared_ptr<engine::Material> MaterialToMakeUp;
    float Change1 = 0.8f;
    float Change2 = 0.4f;
    engine::Handle<location1::ControlPult> ControlPult;
    engine::Handle<engine::Transform> InventoryButtonTransform;
    engine::Handle<engine::Transform> Corner;
    engine::Handle<engine::Transform> StoneTipTransformOverride;
    engine::Handle<engine::Transform> StoneTipTransformPlaceholder;
    engine::Vector3 FirstPosition{6.82f, 6.0f, 0.0f};
    engine::Vector3 SecondPosition{9.25f, 6.0f, 0.0f};
    engine::Handle<::ButtonExtended> InventoryButton;
    float Change3_1 = 0.0f;
    float Change3_2 = 0.0f;
    engine::Handle<engine::Text> TextGoTo1;
    engine::Handle<engine::Text> TextGoTo2;
    engine::Handle<engine::Text> TextOpenInv1;
    engine::Handle<engine::Text> TextOpenInv2;
    engine::Handle<engine::Text> TextDragDrop1;
    engine::Handle<engine::Text> TextDragDrop2;

private:
    void SetSpots(float first, float second);
    void WriteBack();

    engine::Vector3 _initInvPosition;
    engine::Vector3 _initSecPosition;
    // The two positions above were read from the material.
    bool _positionsRecorded = false;
};

} // namespace location1
