/*
 * Turns the fireplace and shows the objects behind it, either live or straight from a save.
 * StartAnim marks it opened and plays the rotation; an event from the skeleton then starts Reveal,
 * which shows the objects after 1.5 seconds. On a load with _opened set, Start shows them at once
 * and poses the rotation's last frame.
 */
#include "locations/location2/Fireplace.h"

#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Fireplace, "InteractableObjects.Location2.Fireplace")
{
    builder.Field("Animator", &Fireplace::Animator).DontSave();
    builder.Field("ToSetActive", &Fireplace::ToSetActive).DontSave();
    builder.Field("SoundHelper", &Fireplace::SoundHelper).DontSave();
    builder.Private("_opened", &Fireplace::_opened);
    builder.Private("_gloveTaken", &Fireplace::_gloveTaken);
}

void Fireplace::ShowAll()
{
    for (const auto& h : ToSetActive)
        if (engine::GameObject* o = h.Get())
            o->SetActive(true);
}

void Fireplace::Start()
{
    engine::SkeletonAnimation* s = Animator.Get();
    // Once the glove is saved as taken there is no subscription, because Reveal shows the whole
    // list and would bring the glove back.
    if (!_gloveTaken && s && s->GetAnimationState())
    {
        engine::Handle<Fireplace> self(this);
        s->GetAnimationState()->OnEvent.Add([self](engine::TrackEntry*, const engine::SkeletonEvent&) {
            if (Fireplace* f = self.Get())
                f->StartRoutine(f->Reveal());
        });
    }
    if (!_opened)
        return;
    ShowAll();
    // Has to follow ShowAll, which has just switched the glove on. The list needs at least three
    // entries here, with the glove third, at index 2.
    if (_gloveTaken)
        if (engine::GameObject* glove = ToSetActive[kGloveEntry].Get())
            glove->SetActive(false);
    if (s)
        s->TimeScale = 1.0f;
    ShowLastFrame(s, "rotation");
}

engine::Routine Fireplace::Reveal()
{
    co_await engine::WaitForSeconds(1.5);
    ShowAll();
}

void Fireplace::StartAnim()
{
    // Set before the clip plays, so a save made during the turn loads as fully turned.
    _opened = true;
    if (engine::SkeletonAnimation* s = Animator.Get())
        s->TimeScale = 1.0f;
    Play(Animator.Get(), "rotation", false);
    PlayClip(SoundHelper.Get(), "rotation");
}

} // namespace location2
