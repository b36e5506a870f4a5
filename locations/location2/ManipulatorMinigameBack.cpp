/*
 * Passes a click on the backdrop to the puzzle's CloseGame, which ignores it while the board is
 * still opening, already closing or won; with no puzzle set, the click does nothing.
 */
#include "locations/location2/ManipulatorMinigameBack.h"

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/ManipulatorPuzzle.h"

namespace location2::puzzle
{

ENGINE_DEFINE_CLASS(ManipulatorMinigameBack, "InteractableObjects.Location2.ManipulatorPuzzle.ManipulatorMinigameBack")
{
    builder.Field("ManipulatorPuzzle", &ManipulatorMinigameBack::ManipulatorPuzzle).DontSave();
}

void ManipulatorMinigameBack::OnPointerClick(engine::PointerEventData&)
{
    if (location2::puzzle::ManipulatorPuzzle* p = ManipulatorPuzzle.Get())
        p->CloseGame();
}

} // namespace location2::puzzle
