/*
 * Steps a bell through a list of animations, one entry per accepted tap, and starts over after the
 * last. OnMouseClick advances _currAnim and plays the entry; OnComplete unlocks the next tap and
 * decides what follows by the finished animation's name. The two colliders are switched along with
 * the progress. The return runs from ReturnWait through "bell_appear" to Appeared, which sets the
 * index back to 0.
 */
#include "locations/location6/BellCollection.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(BellCollection, "InteractableObjects.Location6.BellCollection")
{
    builder.Field("Animator", &BellCollection::Animator).DontSave();
    builder.Field("soundHelper", &BellCollection::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &BellCollection::CollectionPrefab).DontSave();
    builder.Field("Animations", &BellCollection::Animations).DontSave();
    builder.Field("IdleAnimation", &BellCollection::IdleAnimation).DontSave();
    builder.Field("FirstCollider", &BellCollection::FirstCollider).DontSave();
    builder.Field("SecondCollider", &BellCollection::SecondCollider).DontSave();
    builder.Private("_collected", &BellCollection::_collected);
    builder.Private("_currAnim", &BellCollection::_currAnim);
    builder.Private("_t", &BellCollection::_t).DontSave();
    builder.Private("_delay", &BellCollection::_delay).DontSave();
}

namespace
{

// The fixed entries: the one that collects the bell, and the one that sends it off.
constexpr int kCollectEntry = 3;
// These are fixed positions, while OnComplete counts from the end of the list. They agree for five
// entries, where n - 2 is 3 and n - 1 is 4.
constexpr int kLeaveEntry = 4;

} // namespace

void BellCollection::Areas(bool first, bool second)
{
    Enable(FirstCollider.Get(), first);
    Enable(SecondCollider.Get(), second);
}

void BellCollection::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &BellCollection::OnComplete);
    // Only a collected bell resting at entry 3 resumes its idle. A collected bell saved at any
    // other entry, such as 4 while away, starts again from 0.
    if (_collected && _currAnim == kCollectEntry)
    {
        Areas(false, true);
        Play(Animator.Get(), 0, IdleAnimation, true);
    }
    else
    {
        Play(Animator.Get(), 0, "bell_0", false);
        if (_collected)
        {
            Areas(true, false);
            _currAnim = 0;
        }
    }
}

void BellCollection::OnEnable()
{
    InteractableObjectMini::OnEnable();
    // A disable cut the return wait short: it appears at once.
    if (_delay)
    {
        // Goes straight to the end of the return, skipping both the rest of the wait and
        // "bell_appear".
        Appeared();
        _delay = false;
    }
}

void BellCollection::OnMouseClick()
{
    const int n = static_cast<int>(Animations.Items().size());
    // Usable blocks taps until the running animation completes, and the time test also demands
    // more than 0.3 seconds since the last counted tap.
    if (Blocked() || !Usable || _currAnim >= n || engine::Time::time() - _t <= 0.3f)
        return;
    ++_currAnim;
    _t = engine::Time::time();
    if (_currAnim >= n || _currAnim < 0)
        return;
    const std::string& animation = Animations.Items()[static_cast<size_t>(_currAnim)];
    Play(Animator.Get(), 0, animation, false);
    Sound(soundHelper.Get(), animation);
    // This branch runs once per save. On later rounds the tap area moves in OnComplete, when the
    // entry's animation has ended.
    if (_currAnim == kCollectEntry && !_collected)
    {
        CollectOnce(_collected, CollectionPrefab, "Bell");
        Areas(false, true);
    }
    // Both areas go off, so the bell cannot be tapped while it leaves and is away.
    if (_currAnim == kLeaveEntry)
        Areas(false, false);
    Usable = false;
}

void BellCollection::OnComplete(engine::TrackEntry* entry)
{
    Usable = true;
    const auto list = Animations.Items();
    const size_t n = list.size();
    const std::string& name = entry->AnimationName();
    // The size test comes first because n is unsigned: with one entry, n - 2 would wrap round to a
    // huge index.
    if (n >= 2 && name == list[n - 2])
    {
        Areas(false, true);
        Play(Animator.Get(), 0, IdleAnimation, true);
    }
    else if (n >= 1 && name == list[n - 1])
    {
        Enable(SecondCollider.Get(), false);
        StartRoutine("ReturnWait", ReturnWait());
    }
    else if (name == "bell_appear")
        Appeared();
}

// Index 0 is the resting entry, so the next tap plays entry 1.
void BellCollection::Appeared()
{
    _currAnim = 0;
    Areas(true, false);
    const auto list = Animations.Items();
    if (!list.empty())
        if (engine::TrackEntry* e = Play(Animator.Get(), 0, list[0], false))
            e->SetMixDuration(0.0f);
}

engine::Routine BellCollection::ReturnWait()
{
    // Marks the wait as pending, so that OnEnable can finish the return if a disable ends this
    // routine early.
    _delay = true;
    co_await engine::WaitForSeconds(engine::Random::Range(1.0f, 5.0f));
    Play(Animator.Get(), 0, "bell_appear", false);
    _delay = false;
}

} // namespace location6
