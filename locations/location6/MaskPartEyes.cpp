/*
 * Binds the shared drag logic to the panel's eyes target, its occupant handle and EyeId. Start
 * puts the part back when EyeId names it, and Drop hands the same three to DropOn.
 */
#include "locations/location6/MaskPartEyes.h"

#include "engine/interface/RectTransform.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location6/MaskWorkbenchMinigame.h"

namespace location6::MaskWorkbenchUI
{

ENGINE_DEFINE_CLASS(MaskPartEyes, "InteractableObjects.Location6.MaskWorkbenchUI.MaskPartEyes") {}

namespace
{

constexpr size_t kInsertedEyes = 9;

} // namespace

void MaskPartEyes::Start()
{
    // Runs first so that the home position is taken before Insert moves the part.
    MaskPart::Start();
    Type = PartType::Eyes;
    location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get();
    if (panel && Index == panel->EyeId && panel->EyesTarget.Get())
        Insert(panel->EyesTarget.Get(), panel->EyesInserted, panel->EyeId, kInsertedEyes);
}

void MaskPartEyes::Drop()
{
    if (location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get())
        DropOn(panel->EyesTarget.Get(), panel->EyesInserted, panel->EyeId, kInsertedEyes);
}

} // namespace location6::MaskWorkbenchUI
