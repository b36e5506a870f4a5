/*
 * Drives a creature through three goals, met in any order: three carrots, the umbrella and the
 * dragon mask. OnDropReached picks the step by item key; each step starts an animation on the
 * player's body, and listeners on that body swap attachments at its events and call checkoutFinish
 * at its end. The creature's own animations are chained separately in OnComplete, by names that
 * begin with the stage number. Saves are blocked from the drop until the exchange ends, and the
 * last goal leads to the outro instead of a checkpoint.
 */
#include "locations/location6/Chameleon.h"

#include <initializer_list>

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "locations/location6/CutsceneOutro.h"
#include "locations/location6/Grandmother.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/MaskParts.h"
#include "locations/location6/RandomIdle.h"
#include "locations/location6/SaveHelper63.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Chameleon, "InteractableObjects.Location6.Chameleon")
{
    builder.Field("soundHelper", &Chameleon::soundHelper).DontSave();
    builder.Field("Animator", &Chameleon::Animator).DontSave();
    builder.Field("SaveHelper", &Chameleon::SaveHelper).DontSave();
    builder.Field("Grandmother", &Chameleon::Grandmother).DontSave();
    // These five values are the saved progress. Start rebuilds the visible state from them: the
    // stage idle, the umbrella and the mask. A new saved goal needs the same treatment there.
    builder.Private("_size", &Chameleon::_size);
    builder.Private("_wings", &Chameleon::_wings);
    builder.Private("_mask", &Chameleon::_mask);
    builder.Private("_introFinished", &Chameleon::_introFinished);
    builder.Private("_sizeDropped", &Chameleon::_sizeDropped);
    builder.Private("_t", &Chameleon::_t).DontSave();
    builder.Private("_RandomlyActivate", &Chameleon::_RandomlyActivate).DontSave();
    builder.Private("_RandomlyActivateTime", &Chameleon::_RandomlyActivateTime).DontSave();
    builder.Field("RandomlyActivateMin", &Chameleon::RandomlyActivateMin).DontSave();
    builder.Field("RandomlyActivateMax", &Chameleon::RandomlyActivateMax).DontSave();
    builder.Field("CutsceneOutro", &Chameleon::CutsceneOutro).DontSave();
    builder.Field("SizeDoneLine", &Chameleon::SizeDoneLine).DontSave();
    builder.Field("WingsDoneLine", &Chameleon::WingsDoneLine).DontSave();
    builder.Field("MaskDoneLine", &Chameleon::MaskDoneLine).DontSave();
    builder.Method("StartIntro", &Chameleon::StartIntro);
}

namespace
{

constexpr const char* kIntro = "cutscene_intro_vs_babka_vs_derevo (USE THIS)";
// Indexed by carrots eaten, 0 to 3, so the order of the entries matters: after two carrots the key
// is "umbrella_put_huge", after three "umbrella_put_big".
constexpr const char* kUmbrellaKeys[] = {"umbrella_put_small", "umbrella_put_mid", "umbrella_put_huge",
                                         "umbrella_put_big"};
constexpr const char* kMaskKeys[] = {"mask_put_small", "mask_put_mid", "mask_put_huge", "mask_put_big"};

// Keeps the index inside the four-entry key tables: -1 gives 0 and 5 gives 3.
int Clamped(int sizeDropped) { return sizeDropped < 0 ? 0 : sizeDropped > 3 ? 3 : sizeDropped; }

// The array is taken by reference so that N comes from its length; a longer key table needs no
// change here.
template <size_t N>
bool IsAnyOf(const engine::TrackEntry* e, const char* const (&keys)[N])
{
    for (const char* k : keys)
        if (IsBodyAnimation(e, k))
            return true;
    return false;
}

// "N_suffix" with N = 1..4, as the stage animations are named.
bool IsStaged(const std::string& name, const std::string& suffix, int last = 4)
{
    for (int n = 1; n <= last; ++n)
        if (name == std::to_string(n) + suffix)
            return true;
    return false;
}

} // namespace

// Here n is the number of the carrot being eaten, counted from 1, unlike the two functions below,
// which take the count as a zero-based index.
const char* Chameleon::FeedKey(int n)
{
    return n <= 1 ? "feed_small" : n == 2 ? "feed_mid" : "feed_big";
}

const char* Chameleon::UmbrellaKey(int sizeDropped) { return kUmbrellaKeys[Clamped(sizeDropped)]; }

const char* Chameleon::MaskKey(int sizeDropped) { return kMaskKeys[Clamped(sizeDropped)]; }

void Chameleon::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &Chameleon::OnComplete);
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
    checkoutZont(_wings);
    checkoutAttachments(_mask);
    // Before the intro only the attachments are restored. The stage idle and the collider wait for
    // StartIntro and for the end of the intro animation in OnComplete.
    if (!_introFinished)
        return;
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetTimeScale(1.0f);
    Play(Animator.Get(), 0, Stage() + "_idle", true);
    SetOwnCollider(true);
}

void Chameleon::Update()
{
    InteractableObject::Update();
    RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
}

void Chameleon::SetOwnCollider(bool on) { Enable(GetGameObject()->GetComponent<engine::Collider2D>(), on); }

void Chameleon::StartIntro()
{
    // Set when the intro begins, not when it ends: a game loaded from a save made during the intro
    // goes straight to the stage idle with the collider on.
    _introFinished = true;
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetTimeScale(1.0f);
    Play(Animator.Get(), 0, kIntro, false);
}

void Chameleon::checkoutZont(bool on)
{
    engine::SkeletonAnimation* a = Animator.Get();
    // Each part goes into two slots, the plain one and the one ending in "2": "zont" fills both
    // "zont" and "zont2". With "skotch" that makes 3 * 2 + 1 = 7.
    for (const char* part : {"zont", "palka", "navershie"})
    {
        Attach(a, part, on ? part : "");
        Attach(a, std::string(part) + "2", on ? part : "");
    }
    Attach(a, "skotch", on ? "skotch" : "");
}

void Chameleon::checkoutAttachments(bool on)
{
    if (!on)
        return;
    for (const char* part : {"mask/dragoneyes", "mask/morda", "mask/maskbody"})
        Attach(Animator.Get(), part, part);
}

bool Chameleon::OnDropObject(InventoryObjectRef obj)
{
    // Worked out anew for each drop, so a "DragonFace" that turned it off has no effect on the
    // next item. A null object leaves it true.
    DropActive = !(obj && obj->Key == "DragonFace");
    return InteractableObject::OnDropObject(obj);
}

void Chameleon::OnDropReached(InventoryObjectRef obj)
{
    if (!obj)
        return;
    // Blocked before any goal flag changes, because the flags are set ahead of the animations that
    // show them. Each branch has to reach checkoutFinish or the wrong-mask end in OnMaskComplete,
    // where the exchange is closed.
    SetBlockSaves(true);
    // Carrots match by part of the key, the umbrella by the whole key. An item whose goal is
    // already met falls through to the mask branch and is treated there as a wrong mask.
    if (!_size && obj->Key.find("Carrot") != std::string::npos)
    {
        handleCarrotDrop();
        obj->Destroy();
    }
    else if (!_wings && obj->Key == "Umbrella")
    {
        handleUmbrellaDrop();
        obj->Destroy();
    }
    else
        checkoutMaskDrop(obj);
}

void Chameleon::handleCarrotDrop()
{
    // The new count is kept in n because Stage() has already moved on. For the first carrot n is
    // 1: the player plays "feed_small", the creature "1_eat_increase", while Stage() now returns
    // "2".
    const int n = ++_sizeDropped;
    Call(FeedKey(n), true);
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        // Returning false keeps the listener waiting through other body animations; true ends it
        // after the feeding one.
        if (!IsBodyAnimation(e, "feed_small") && !IsBodyAnimation(e, "feed_mid") && !IsBodyAnimation(e, "feed_big"))
            return false;
        checkoutFinish();
        return true;
    });
    Play(Animator.Get(), 0, std::to_string(n) + (IsCube() ? "_eat_increase_cube" : "_eat_increase"), false);
    if (n > 2)
    {
        // The third carrot completes the goal at once, before the feeding animation ends, so
        // checkoutFinish finds the flag set when it tests all three.
        _size = true;
        SetActive(SizeDoneLine.Get(), true);
        NewMessage();
    }
}

void Chameleon::handleUmbrellaDrop()
{
    Call(UmbrellaKey(_sizeDropped), true);
    // Played on track 1 over the stage idle, which keeps running on track 0. A zero mix makes it
    // start without a blend, and OnComplete empties the track afterwards.
    if (engine::TrackEntry* e =
            Play(Animator.Get(), 1, Stage() + (IsCube() ? "_cube_put_umbrella" : "_girl_put_umbrella"), false))
        e->SetMixDuration(0.0f);
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    UntilEvent(body, this, [this](engine::TrackEntry*, const engine::SkeletonEvent& ev) {
        // The umbrella appears on the creature at the body's "podmena" event, not at the drop, so
        // the swap falls in step with the player's movement.
        if (ev.Name().find("podmena") == std::string::npos)
            return false;
        checkoutZont(true);
        return true;
    });
    UntilComplete(body, this, [this](engine::TrackEntry* e) {
        if (!IsAnyOf(e, kUmbrellaKeys))
            return false;
        checkoutFinish();
        return true;
    });
    _wings = true;
    SetActive(WingsDoneLine.Get(), true);
    NewMessage();
}

void Chameleon::checkoutMaskDrop(InventoryObjectRef obj)
{
    // Kept as a member because the item is needed after this call returns: by the "mask_off"
    // listener and by checkoutMaskPartState during later events.
    _object = obj;
    EffectsPool* pool = EffectsPool::Instance();
    ::Effect* effect = pool ? pool->GetEffect(EffectType::Mask) : nullptr;
    SaveHelper63* helper = SaveHelper.Get();
    if (!helper)
        engine::Log::Error("Chameleon: no SaveHelper63 is set on " + GetGameObject()->Name());
    // An effect can only come from the pool, so past this test a non-null effect also means a
    // non-null pool. With no mask effect running there is nothing to take off and the item is
    // tried at once.
    if (!effect || IsCube())
    {
        // The cube only tries a mask on: it comes off at once, without an animation.
        if (effect)
        {
            effect->End();
            pool->HardResetEffects();
        }
        if (helper)
            helper->MaskOn = false;
        handleMask(_object);
        return;
    }
    if (helper)
        helper->MaskOn = false;
    // Input stays blocked while the player takes off the worn mask. handleMask starts the next
    // body animation only after "mask_off" has ended, so the two do not cut into each other.
    SetGlobalBlocked(true);
    pool->RemoveEffect(effect);
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        if (!IsBodyAnimation(e, "mask_off"))
            return false;
        SetGlobalBlocked(false);
        handleMask(_object);
        return true;
    });
}

void Chameleon::handleMask(InventoryObjectRef obj)
{
    if (!obj)
        return;
    if (obj->Key == "DragonMask")
    {
        _mask = true;
        SetActive(MaskDoneLine.Get(), true);
        NewMessage();
        obj->Destroy();
        Call(MaskKey(_sizeDropped), true);
    }
    else
    {
        Call("mask_try_chameleon", true);
        // The creature's refusal runs as a routine, a second behind the player's gesture, while
        // the listeners below are set up right away.
        StartRoutine("maskDelay", maskDelay());
    }
    engine::SkeletonAnimation* body = CharacterUtils::GetCurrentAnimator();
    // The event listener never ends by itself, since OnMaskEvent returns false each time. Dropping
    // the previous pair first keeps a repeated try from handling each event twice.
    _maskEvent.Remove();
    _maskComplete.Remove();
    _maskEvent = UntilEvent(body, this,
                            [this](engine::TrackEntry*, const engine::SkeletonEvent& ev) { return OnMaskEvent(ev); });
    _maskComplete = UntilComplete(body, this, [this](engine::TrackEntry* e) { return OnMaskComplete(e); });
}

bool Chameleon::OnMaskEvent(const engine::SkeletonEvent& e)
{
    const std::string& name = e.Name();
    if (name == "mask on")
        checkoutMaskPartState(true);
    else if (name == "mask off")
        checkoutMaskPartState(false);
    else if (name.find("podmena") != std::string::npos)
        checkoutAttachments(_mask);
    return false;
}

bool Chameleon::OnMaskComplete(engine::TrackEntry* entry)
{
    if (IsAnyOf(entry, kMaskKeys))
    {
        _maskEvent.Remove();
        checkoutFinish();
        return true;
    }
    // A refused mask changes no progress, so saves are unblocked without taking a checkpoint.
    if (IsBodyAnimation(entry, "mask_try_chameleon"))
    {
        SetBlockSaves(false);
        _maskEvent.Remove();
        return true;
    }
    return false;
}

void Chameleon::checkoutMaskPartState(bool on)
{
    const SaveHelper63* helper = SaveHelper.Get();
    // Without a helper both indices are passed as -1. The last argument is true only while the
    // held item is "DirtyMask".
    MaskParts::Show(CharacterUtils::GetCurrentAnimator(), on, helper ? helper->EyesIndex : -1,
                    helper ? helper->FaceIndex : -1, _object && _object->Key == "DirtyMask");
}

engine::Routine Chameleon::maskDelay()
{
    co_await engine::WaitForSeconds(1.0);
    Play(Animator.Get(), 0, Stage() + "_wrong_mask2", false);
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("wrong_mask", true, 1, 2);
}

void Chameleon::checkoutFinish()
{
    // Called from the listeners when a body animation ends, so the last goal is seen in full
    // before the outro begins. On that path saves stay blocked and no checkpoint is taken.
    if (_size && _wings && _mask)
    {
        StartRoutine("TaskCompleted", TaskCompleted());
        return;
    }
    SetBlockSaves(false);
    CheckPointSave();
}

engine::Routine Chameleon::TaskCompleted()
{
    SetGlobalBlocked(true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->ClearTargets();
    co_await engine::WaitForSeconds(1.0);
    if (location6::CutsceneOutro* outro = CutsceneOutro.Get())
        outro->StartScene();
    else
        engine::Log::Error("Chameleon: no CutsceneOutro is set on " + GetGameObject()->Name());
}

void Chameleon::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    engine::SkeletonAnimation* a = Animator.Get();
    if (name == kIntro)
    {
        Play(a, 0, "1_idle", true);
        SetOwnCollider(true);
    }
    else if (IsStaged(name, "_idle"))
    {
        // The looping idle reports each finished pass, and the random flag is looked at only then.
        // "_idle2" thus starts at a loop boundary, even if the timer ran out in the middle of a
        // pass.
        if (_RandomlyActivate)
            Play(a, 0, Stage() + "_idle2", false);
    }
    else if (IsStaged(name, "_idle2"))
    {
        Play(a, 0, Stage() + "_idle", true);
        // The timer starts over only after "_idle2" has ended, so the extra idle's own length does
        // not count towards the next pause.
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
    }
    else if (IsStaged(name, "_eat_increase", 3) || IsStaged(name, "_eat_increase_cube", 3))
    {
        // One digit is enough, as IsStaged let through only 1 to 3 here. "2_eat_increase" gives n
        // = 2: the grandmother is told 2 and "3_idle" follows.
        const int n = name[0] - '0';
        if (location6::Grandmother* g = Grandmother.Get())
            g->ChameleonGrowth(n);
        Play(a, 0, std::to_string(n + 1) + "_idle", true);
    }
    else if (IsStaged(name, "_girl_put_umbrella") || IsStaged(name, "_cube_put_umbrella"))
    {
        // Clears the umbrella overlay from track 1 with no blend, leaving the idle on track 0
        // alone.
        if (a && a->GetAnimationState())
            a->GetAnimationState()->SetEmptyAnimation(1, 0.0f);
    }
    else if (IsStaged(name, "_wrong_mask2"))
        Play(a, 0, Stage() + "_idle", true);
}

} // namespace location6
