/*
 * Plays one numbered reaction for a tap and turns further taps away until it has ended.
 * OnMouseClick clears Usable, and the completion listener added in Start sets it again.
 */
#include "locations/location6/Masks.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Masks, "InteractableObjects.Location6.Masks")
{
    builder.Field("Animator", &Masks::Animator).DontSave();
    builder.Field("SoundHelper", &Masks::SoundHelper).DontSave();
    builder.Field("index", &Masks::index);
}

void Masks::Start()
{
    InteractableObjectMini::Start();
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
    {
        // The listener keeps a handle and tests it, so a completion that comes after the mask is
        // gone does nothing.
        engine::Handle<Masks> self(this);
        a->GetAnimationState()->OnComplete.Add([self](engine::TrackEntry*) {
            if (Masks* m = self.Get())
                m->Usable = true;
        });
    }
}

void Masks::OnMouseClick()
{
    if (Blocked() || !Usable)
        return;
    // The animation number is one above the sound number: index 0 plays "click1" with sound "0".
    Play(Animator.Get(), 0, "click" + std::to_string(index + 1), false);
    Sound(SoundHelper.Get(), std::to_string(index));
    Usable = false;
}

} // namespace location6
