/*
 * Starts "girl fix" on use and lets its completion switch on both other columns, with _listening
 * linking the handler that OnUse adds to the one OnComplete removes.
 */
#include "locations/location4/Column.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Column, "InteractableObjects.Location4.Column")
{
    builder.Field("ColumnFromPast", &Column::ColumnFromPast).DontSave();
    builder.Field("ColumnFromPresent", &Column::ColumnFromPresent).DontSave();
    builder.Field("Animator", &Column::Animator).DontSave();
    builder.Private("_listening", &Column::_listening).DontSave();
}

void Column::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Column::OnUse()
{
    Play(Animator.Get(), "girl fix", false);
    // A second use while the animation is pending keeps the existing handler; adding another would
    // overwrite the id needed to remove the first.
    if (_listening == 0)
        _listening = OnCompleteOf(Animator.Get(), this, &Column::OnComplete);
    InteractableObject::OnUse();
}

void Column::OnComplete(engine::TrackEntry* entry)
{
    // Completions of other animations leave the handler registered, so it goes on waiting for this
    // one.
    if (entry->AnimationName() != "girl fix")
        return;
    SetActive(ColumnFromPast.Get(), true);
    SetActive(ColumnFromPresent.Get(), true);
    if (Animator && Animator->GetAnimationState())
        Animator->GetAnimationState()->OnComplete.Remove(_listening);
    _listening = 0;
}

} // namespace location4
