/*
 * Binds the shared drag logic to the panel's face target and FaceId, restoring the inserted part
 * on Start. CheckoutState is called by the panel's Setup to show or hide the dragon face.
 */
#include "locations/location6/MaskPartFace.h"

#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/Image.h"
#include "locations/location6/MaskWorkbenchMinigame.h"

namespace location6::MaskWorkbenchUI
{

ENGINE_DEFINE_CLASS(MaskPartFace, "InteractableObjects.Location6.MaskWorkbenchUI.MaskPartFace")
{
    builder.Field("Image", &MaskPartFace::Image).DontSave();
}

namespace
{

constexpr size_t kInsertedFace = 10;

} // namespace

void MaskPartFace::Start()
{
    Type = PartType::Face;
    MaskPart::Start();
    location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get();
    // A FaceId of -1 means an empty target, so a part with an index from 0 up stays at home.
    if (panel && Index == panel->FaceId && panel->FaceTarget.Get())
        Insert(panel->FaceTarget.Get(), panel->FaceInserted, panel->FaceId, kInsertedFace);
}

void MaskPartFace::Drop()
{
    if (location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get())
        DropOn(panel->FaceTarget.Get(), panel->FaceInserted, panel->FaceId, kInsertedFace);
}

void MaskPartFace::CheckoutState(bool state)
{
    // Only the alpha hides it; the object stays active.
    if (engine::Image* i = Image.Get())
        i->SetColor(engine::Color::White().WithAlpha(state ? 1.0f : 0.0f));
    // An invisible image could still catch presses, so its raycast target follows the state.
    if (auto* own = GetGameObject()->GetComponent<engine::Image>())
        own->raycastTarget = state;
}

} // namespace location6::MaskWorkbenchUI
