/*
 * Animates a clickable extra that alternates one pass of its idle with a random rest. Init starts
 * the idle, OnComplete turns the collider off and starts Rest, and Rest plays the idle again and
 * makes the object clickable. A click puts its own animation on track 1 over a frozen idle, and
 * the first one also adds an item to the collection.
 */
#include "locations/location7/Prikoluha1.h"

#include "core/input/InputController.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Prikoluha1, "InteractableObjects.Location7.Prikoluha1")
{
    builder.Field("Animator", &Prikoluha1::Animator).DontSave();
    builder.Field("Animations", &Prikoluha1::Animations).DontSave();
    builder.Field("CollectionTemplate", &Prikoluha1::CollectionTemplate).DontSave();
    builder.Field("Collider", &Prikoluha1::Collider).DontSave();
    builder.Private("_currAnim", &Prikoluha1::_currAnim).DontSave();
    builder.Private("_collected", &Prikoluha1::_collected);
}

void Prikoluha1::Start()
{
    InteractableObjectMini::Start();
    skeleton::OnComplete(Animator.Get(), this, &Prikoluha1::OnComplete);
}

void Prikoluha1::Init()
{
    if (engine::SkeletonAnimation* a = Animator.Get())
        a->TimeScale = 1.0f;
    skeleton::Play(Animator.Get(), 0, "idle_WITH_ROOT", false);
}

void Prikoluha1::OnMouseClick()
{
    if (InputController* input = InputController::Instance(); input && input->Blocked)
        return;
    // Collecting comes before the Usable test, so the first click counts even while the object
    // cannot react. The flag is saved, which keeps the item from being added again.
    if (!_collected)
    {
        _collected = true;
        if (HintWindowController* hints = HintWindowController::Instance())
            hints->AddToCollection(CollectionTemplate, "Magic_Poc", false);
    }
    if (!Usable)
        return;
    // Frozen so that the idle cannot complete during the click animation and start a second Rest.
    if (engine::TrackEntry* idle = skeleton::Current(Animator.Get(), 0))
        idle->SetTimeScale(0.0f);
    if (Animations.Length() > 0)
    {
        if (_currAnim < 0 || static_cast<size_t>(_currAnim) >= Animations.Length())
            _currAnim = 0;
        skeleton::Play(Animator.Get(), 1, Animations[static_cast<size_t>(_currAnim)], false);
        // Steps through the list in turn: with two entries, 0, 1, 0.
        _currAnim = (_currAnim + 1) % static_cast<int>(Animations.Length());
    }
    Usable = false;
}

void Prikoluha1::SetCollider(bool on)
{
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(on);
}

void Prikoluha1::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // Entries of Animations need one of the first two names, as no other click animation leads to
    // Rest and back to Usable.
    if (name != "click" && name != "click2" && name != "idle_WITH_ROOT")
        return;
    SetCollider(false);
    StartRoutine("Rest", Rest());
}

engine::Routine Prikoluha1::Rest()
{
    co_await engine::WaitForSeconds(engine::Random::Range(3.0f, 10.0f));
    if (engine::TrackEntry* idle = skeleton::Play(Animator.Get(), 0, "idle_WITH_ROOT", false, 0.0f))
        idle->SetTimeScale(1.0f);
    skeleton::ClearTrack(Animator.Get(), 1);
    Usable = true;
    SetCollider(true);
}

} // namespace InteractableObjects::Location7
