/*
 * Opens a linked scene on click when the button is active, and sets its outline to match at start.
 */
#include "frontend/menus/FishChooseScript.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Outline.h"

ENGINE_DEFINE_CLASS(FishChooseScript, "FishChooseScript")
{
    builder.Field("Active", &FishChooseScript::Active);
    builder.Field("ConnectedSceneLink", &FishChooseScript::ConnectedSceneLink);
}

void FishChooseScript::Start()
{
    // The outline is set only here, while a click tests Active afresh each time.
    if (auto* outline = GetComponent<engine::Outline>())
        outline->SetEnabled(Active);
}

void FishChooseScript::OnPointerClick(engine::PointerEventData&)
{
    if (Active)
        engine::SceneManager::Get().LoadScene(ConnectedSceneLink);
}
