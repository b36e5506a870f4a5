/*
 * Runs the assembly panel from opening to result. The workbench calls Setup and activates the
 * object, OnEnable blocks the input controller, and the parts fill the two inserted handles as
 * they are dropped. Close starts a routine that hands the finished mask to the workbench first,
 * then plays the closing animation and deactivates the panel, which lifts the block.
 */
#include "locations/location6/MaskWorkbenchMinigame.h"

#include "core/input/InputController.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "locations/location6/MaskPart.h"
#include "locations/location6/MaskPartFace.h"
#include "locations/location6/MaskWorkbench.h"
#include "locations/location6/SaveHelper63.h"

namespace location6::MaskWorkbenchUI
{

ENGINE_DEFINE_CLASS(MaskWorkbenchMinigame, "InteractableObjects.Location6.MaskWorkbenchUI.MaskWorkbenchMinigame")
{
    builder.Field("AnimatorMove", &MaskWorkbenchMinigame::AnimatorMove).DontSave();
    builder.Field("PartDragging", &MaskWorkbenchMinigame::PartDragging).DontSave();
    builder.Field("MaskWorkbench", &MaskWorkbenchMinigame::MaskWorkbench).DontSave();
    builder.Field("EyesTarget", &MaskWorkbenchMinigame::EyesTarget).DontSave();
    builder.Field("FaceTarget", &MaskWorkbenchMinigame::FaceTarget).DontSave();
    builder.Field("EyesInserted", &MaskWorkbenchMinigame::EyesInserted).DontSave();
    builder.Field("FaceInserted", &MaskWorkbenchMinigame::FaceInserted).DontSave();
    builder.Field("EmptyMaskSprite", &MaskWorkbenchMinigame::EmptyMaskSprite).DontSave();
    builder.Field("SaveHelper", &MaskWorkbenchMinigame::SaveHelper).DontSave();
    builder.Field("DragonFace", &MaskWorkbenchMinigame::DragonFace).DontSave();
    // The two ids are saved while the inserted handles are not; each part compares its index with
    // them in Start and refills the handle.
    builder.Field("EyeId", &MaskWorkbenchMinigame::EyeId);
    builder.Field("FaceId", &MaskWorkbenchMinigame::FaceId);
    builder.Private("_closing", &MaskWorkbenchMinigame::_closing).DontSave();
    builder.Method("Close", &MaskWorkbenchMinigame::Close);
}

namespace
{

void Panel(bool on)
{
    if (InputController* i = InputController::Instance())
    {
        i->Dragging = on;
        i->Blocked = on;
    }
}

} // namespace

const char* MaskWorkbenchMinigame::ResultKey(const MaskPart* eyes, const MaskPart* face)
{
    if (!eyes && !face)
        return "EmptyMask";
    // A named mask needs both parts of one look: two Gas parts give "GasMask", while two Regular
    // parts, a mixed pair or a single part fall through to "OtherMask".
    if (eyes && face && eyes->TypeOfVisual == face->TypeOfVisual)
    {
        if (eyes->TypeOfVisual == VisualType::Dragon)
            return "DragonMask";
        if (eyes->TypeOfVisual == VisualType::Gas)
            return "GasMask";
    }
    return "OtherMask";
}

void MaskWorkbenchMinigame::OnEnable()
{
    // The last closing left this set, and Close would do nothing on a reopened panel.
    _closing = false;
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Enable");
    Panel(true);
}

// Released here rather than in Closing, so the input is freed however the panel gets disabled.
void MaskWorkbenchMinigame::OnDisable() { Panel(false); }

void MaskWorkbenchMinigame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
}

void MaskWorkbenchMinigame::Setup(bool withDragon)
{
    // Hides the part again when the dragon face has not been brought.
    if (MaskPartFace* f = DragonFace.Get())
        f->CheckoutState(withDragon);
}

void MaskWorkbenchMinigame::Close()
{
    // Escape or a second call during the closing animation must not produce another mask.
    if (!_closing)
        StartRoutine("Closing", Closing());
}

engine::Routine MaskWorkbenchMinigame::Closing()
{
    // The result is handed over before the wait, so the workbench is already showing the mask
    // while the panel animates out.
    getMask();
    _closing = true;
    if (engine::Animator* a = AnimatorMove.Get())
        a->Play("Disable");
    // The object has to stay active for the 0.9 s in which the animation plays.
    co_await engine::WaitForSeconds(0.9);
    GetGameObject()->SetActive(false);
}

void MaskWorkbenchMinigame::getMask()
{
    location6::MaskWorkbench* bench = MaskWorkbench.Get();
    if (!bench)
        return;
    const MaskPart* eyes = EyesInserted.Get();
    const MaskPart* face = FaceInserted.Get();
    // Written before OnMinigameClosed, which reads the indices from its helper to pick the desk
    // sprites.
    if (::SaveHelper63* h = SaveHelper.Get())
    {
        h->EyesIndex = eyes ? eyes->Index : -1;
        h->FaceIndex = face ? face->Index : -1;
    }
    // A new item is needed because the workbench destroyed the one dropped on it.
    auto item = std::make_shared<InventoryObject>();
    item->Key = ResultKey(eyes, face);
    // The picture is the same for every result; only the key tells the masks apart.
    item->Sprite = EmptyMaskSprite;
    bench->OnMinigameClosed(item);
}

} // namespace location6::MaskWorkbenchUI
