/*
 * Drives the bagpipe's skeleton through its idle, started and solved states and shows drop arrows
 * while an inventory item is being dragged. Start rebuilds the look from Started and Solved;
 * Update then watches the drag and passes changes to setArrows. The animation tracks are shared
 * out: 0 for the body, 1 for throws and 2 to 5 for the arrows.
 */
#include "locations/location1_prime/Backpipes.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/BackpipesSlot.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Monument.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Backpipes, "Location1_.Backpipes")
{
    builder.Field("Animator", &Backpipes::Animator).DontSave();
    builder.Field("Slots", &Backpipes::Slots).DontSave();
    builder.Field("SlotScripts", &Backpipes::SlotScripts).DontSave();
    builder.Field("Monument", &Backpipes::Monument).DontSave();
    builder.Field("SoundHelper", &Backpipes::SoundHelper).DontSave();
    builder.Private("_arrowsOn", &Backpipes::_arrowsOn).DontSave();
    builder.Field("Started", &Backpipes::Started);
    builder.Field("Solved", &Backpipes::Solved);
}

namespace
{
// The skeleton slot of each bagpipe slot's drop arrow.
constexpr const char* kArrowSlots[4] = {"arrow2", "arrow", "arrow3", "arrow4"};

// "Tuba" and "Truba" are separate items with separate pictures. An unknown key gets the same name
// that SetSlot uses for an emptied slot.
const char* AttachmentFor(const std::string& key)
{
    if (key == "Bolt")
        return "bolt";
    if (key == "Tuba")
        return "truba";
    if (key == "Truba")
        return "truba2";
    return "";
}
} // namespace

void Backpipes::Start()
{
    InteractableObject::Start();
    setArrows(false);
    // Tested before Started, because a solved bagpipe may have both flags set. It returns before
    // the arrow animations are started.
    if (Solved)
    {
        if (Location1_::Monument* m = Monument.Get())
            m->Hide(false);
        spine::Set(Animator.Get(), 0, "idle_true", true);
        calls::Loop(SoundHelper.Get(), "idle_true", true);
        return;
    }
    if (Started)
    {
        if (Location1_::Monument* m = Monument.Get())
            m->Hide(true);
        spine::Set(Animator.Get(), 0, "idle", true);
        calls::Loop(SoundHelper.Get(), "idle", true);
    }
    for (int i = 0; i < 4; ++i)
        spine::Set(Animator.Get(), 2 + i, "arrow" + std::to_string(i + 1), true);
}

void Backpipes::Update()
{
    InteractableObject::Update();
    // Only an item dragged from the inventory: a panel's drag also holds Dragging but is Blocked.
    InputController* in = InputController::Instance();
    const bool itemDrag = in && in->Dragging && !in->Blocked;
    // Acts on changes alone. While setArrows refuses to show them, _arrowsOn stays false and the
    // request is repeated each frame, so the arrows can still appear if the bagpipe starts in
    // mid-drag.
    if (itemDrag != _arrowsOn)
        setArrows(itemDrag);
}

void Backpipes::startAnimation()
{
    Started = true;
    spine::Set(Animator.Get(), 0, "idle", true);
    calls::Loop(SoundHelper.Get(), "idle", true);
}

void Backpipes::setArrows(bool state)
{
    engine::SkeletonAnimation* a = Animator.Get();
    engine::Skeleton* skeleton = a ? a->GetSkeleton() : nullptr;
    if (state)
    {
        if (!Started || Solved)
            return;
        _arrowsOn = true;
        for (size_t i = 0; i < 4; ++i)
        {
            BackpipesSlot* slot = i < SlotScripts.Length() ? SlotScripts[i].Get() : nullptr;
            // Filled slots get no arrow; a slot without a script counts as empty.
            if (skeleton && (!slot || !slot->HoldsItem()))
                skeleton->SetAttachment(kArrowSlots[i], "arrow");
        }
        return;
    }
    _arrowsOn = false;
    if (skeleton)
        for (const char* s : kArrowSlots)
            skeleton->SetAttachment(s, "");
}

void Backpipes::SetSlot(int index, const std::string& key, bool state)
{
    // An index outside Slots changes no attachment, but the throw still plays. Index 2 plays
    // "throw_3" on track 1, leaving the body's loop on track 0.
    if (index < 0 || static_cast<size_t>(index) >= Slots.Length())
        engine::Log::Warning("Location1_.Backpipes: no skeleton slot for bagpipe slot " + std::to_string(index));
    else if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetSkeleton())
        a->GetSkeleton()->SetAttachment(Slots[static_cast<size_t>(index)], state ? AttachmentFor(key) : "");
    spine::Set(Animator.Get(), 1, "throw_" + std::to_string(index + 1), false);
}

} // namespace Location1_
