#pragma once
// The workbench's assembly panel: eyes and face parts dragged onto two targets on a mask; closing
// it hands the result to the workbench as a new mask item.

#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SaveHelper63;
namespace engine
{
class Animator;
class RectTransform;
class Sprite;
} // namespace engine

namespace location6
{
class MaskWorkbench;
}

namespace location6::MaskWorkbenchUI
{

class MaskPart;
class MaskPartFace;

class MaskWorkbenchMinigame : public engine::Behaviour
{
    ENGINE_CLASS(MaskWorkbenchMinigame, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Close();
    void Setup(bool withDragon);
    // The key of what the two targets hold (either may be none).
    static const char* ResultKey(const MaskPart* eyes, const MaskPart* face);

    engine::Handle<engine::Animator> AnimatorMove;
    bool PartDragging = false;
    engine::Handle<location6::MaskWorkbench> MaskWorkbench;
    engine::Handle<engine::RectTransform> EyesTarget;
    engine::Handle<engine::RectTransform> FaceTarget;
    engine::Handle<MaskPart> EyesInserted;
    engine::Handle<MaskPart> FaceInserted;
    std::shared_ptr<engine::Sprite> EmptyMaskSprite;
    engine::Handle<::SaveHelper63> SaveHelper;
    engine::Handle<MaskPartFace> DragonFace;
    int EyeId = -1;
    int FaceId = -1;

private:
    engine::Routine Closing();
    void getMask();

    bool _closing = false;
};

} // namespace location6::MaskWorkbenchUI
