/*
 * Ties the input controller's Blocked flag to the panel being enabled, and tracks whether the
 * pointer is over it.
 */
#include "core/interaction/Puzzle.h"

#include "core/input/InputController.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(Puzzle, "Puzzle") { builder.Protected("_entered", &Puzzle::_entered); }

void Puzzle::OnEnable()
{
    if (InputController* input = InputController::Instance())
        input->Blocked = true;
}

void Puzzle::OnDisable()
{
    // Only Blocked is released; a lock held through GlobalBlocked stays in force after the puzzle
    // closes.
    if (InputController* input = InputController::Instance())
        input->Blocked = false;
}

void Puzzle::OnPointerEnter(engine::PointerEventData&) { _entered = true; }

void Puzzle::OnPointerExit(engine::PointerEventData&) { _entered = false; }
