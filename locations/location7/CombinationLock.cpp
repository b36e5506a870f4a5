/*
 * Ties the fair's progress to its exit. PartCompleted counts won tents and at three opens the
 * hatch and enables the listed colliders. A CombinationLockPart calls Change with its new symbol;
 * Change shows it, rolls the wheel and, once every part is Correct, starts the outro. Usable is
 * the shared gate: Change clears it, parts refuse taps without it, and a completion on the base
 * skeleton sets it again. Separately, Update raises a flag after a random wait and the figure's
 * completion handler acts on it. Start rebuilds the wheels and the open hatch from saved values.
 */
#include "locations/location7/CombinationLock.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location7/Cannon.h"
#include "locations/location7/CombinationLockPart.h"
#include "locations/location7/CutsceneIntro.h"
#include "locations/location7/CutsceneOutro.h"
#include "locations/location7/Illusionist.h"
#include "locations/location7/Skeletons.h"
#include "persistence/services/AchievementsBase.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(CombinationLock, "InteractableObjects.Location7.CombinationLock")
{
    using L = CombinationLock;
    builder.Field("_partsCompleted", &L::_partsCompleted);
    builder.Private("_ready", &L::_ready).DontSave();
    builder.Private("_collider", &L::_collider).DontSave();
    builder.Private("_enabledColliders", &L::_enabledColliders);
    builder.Field("Intro", &L::Intro).DontSave();
    builder.Field("Parts", &L::Parts).DontSave();
    builder.Field("CollidersToEnable", &L::CollidersToEnable).DontSave();
    builder.Field("PlayerVerticeToObserve", &L::PlayerVerticeToObserve).DontSave();
    builder.Private("_t", &L::_t);
    builder.Private("_RandomlyActivate", &L::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &L::_RandomlyActivateTime);
    builder.Field("RandomlyActivateMin", &L::RandomlyActivateMin).DontSave();
    builder.Field("RandomlyActivateMax", &L::RandomlyActivateMax).DontSave();
    builder.Field("Animator", &L::Animator).DontSave();
    builder.Field("AnimatorBase", &L::AnimatorBase).DontSave();
    builder.Field("TotemAnimator", &L::TotemAnimator).DontSave();
    builder.Field("Cannon", &L::Cannon).DontSave();
    builder.Field("Illusionist", &L::Illusionist).DontSave();
    builder.Field("Outro", &L::Outro).DontSave();
    builder.Field("UIToActivateOnCompletion", &L::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &L::UIToDeactivateOnCompletion).DontSave();
    builder.Field("SoundHelper", &L::SoundHelper).DontSave();
    // After a load with three tents won the lock darkens the tents' tint groups, which the intro's
    // quick set-up lights: the intro must start first.
    builder.ExecutionOrder(10);
}

namespace
{
// Indexed by wheel, 0 left to 2 right. The index of a roll is also its animation track, so the
// three arrays must keep the same order.
const char* const kFirstSlots[] = {"numbers1_left", "numbers1_mid", "numbers1_right"};
const char* const kSecondSlots[] = {"numbers2_left", "numbers2_mid", "numbers2_right"};
const char* const kRolls[] = {"left roll", "mid roll", "right roll"};
} // namespace

void CombinationLock::NewIdleWait()
{
    // With _t at 20 and a drawn wait of 7, Update raises the flag once the clock passes 27. The
    // default range draws between 5 and 10 s.
    _t = engine::Time::time();
    _RandomlyActivate = false;
    _RandomlyActivateTime = engine::Random::Range(RandomlyActivateMin, RandomlyActivateMax);
}

void CombinationLock::Start()
{
    InteractableObject::Start();
    _collider = GetGameObject()->GetComponent<engine::Collider2D>();
    skeleton::OnComplete(Animator.Get(), this, &CombinationLock::OnFigureComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
    skeleton::OnComplete(AnimatorBase.Get(), this, &CombinationLock::OnBaseComplete);
    skeleton::Play(AnimatorBase.Get(), 0, "idle", true);
    skeleton::Play(TotemAnimator.Get(), 0, "idle", true);
    _t = engine::Time::time();
    _RandomlyActivateTime = engine::Random::Range(RandomlyActivateMin, RandomlyActivateMax);
    if (_partsCompleted > 2)
    {
        if (CutsceneIntro* intro = Intro.Get())
            intro->ShowCannonLight(true);
        EnableColliders(true);
        // A zero mix and a track time at the clip's end show the hatch already open after a load
        // instead of replaying its opening.
        if (engine::TrackEntry* open = skeleton::Play(AnimatorBase.Get(), 0, "open luke", false, 0.0f))
            open->SetTrackTime(open->AnimationDuration());
    }
    for (size_t w = 0; w < 3 && w < Parts.Length(); ++w)
    {
        CombinationLockPart* part = Parts[w].Get();
        if (!part || part->Sprites.Length() == 0)
            continue;
        const auto& sprite = part->Sprites[static_cast<size_t>(part->CheckedSymbol())];
        if (sprite)
            ShowSymbol(kFirstSlots[w], sprite->Name(), {kFirstSlots[w]});
    }
}

void CombinationLock::Update()
{
    InteractableObject::Update();
    if (!_RandomlyActivate && engine::Time::time() - _t > _RandomlyActivateTime)
        _RandomlyActivate = true;
}

void CombinationLock::EnableColliders(bool on)
{
    _enabledColliders = on;
    for (size_t i = 0; i < CollidersToEnable.Length(); ++i)
        if (engine::Collider2D* c = CollidersToEnable[i].Get())
            c->SetEnabled(on);
}

void CombinationLock::ShowSymbol(const std::string& fromSlot, const std::string& attachment,
                                 std::initializer_list<std::string> slots)
{
    engine::SkeletonAnimation* base = AnimatorBase.Get();
    engine::Skeleton* s = base ? base->GetSkeleton() : nullptr;
    if (!s)
        return;
    // The attachment is looked up under fromSlot and then put in each target, so a second slot
    // needs no attachment of that name of its own.
    const engine::Attachment* shown = s->GetAttachment(fromSlot, attachment);
    for (const std::string& slot : slots)
        if (engine::Slot* target = s->FindSlot(slot))
            target->SetAttachment(shown);
}

void CombinationLock::PartCompleted()
{
    // Counts calls, not tents: a tent must report its win once, since a fourth call would run the
    // opening again.
    ++_partsCompleted;
    if (Location7::Illusionist* i = Illusionist.Get())
        i->ModalCompleted();
    if (_partsCompleted < 3)
        return;
    EnableColliders(true);
    skeleton::Play(AnimatorBase.Get(), 0, "open luke", false);
    if (CutsceneIntro* intro = Intro.Get())
        intro->ShowCannonLight(false);
    if (engine::GameObject* on = UIToActivateOnCompletion.Get())
        on->SetActive(true);
    if (engine::GameObject* off = UIToDeactivateOnCompletion.Get())
        off->SetActive(false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
}

void CombinationLock::Change(int index, const std::shared_ptr<engine::Sprite>& sprite)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("counter");
    Usable = false;
    if (index >= 0 && index <= 2)
    {
        // The sprite's name doubles as the attachment name, so the two must match in the skeleton
        // data.
        if (sprite)
            ShowSymbol(kFirstSlots[index], sprite->Name(), {kFirstSlots[index], kSecondSlots[index]});
        // The wheels roll on separate tracks: index 1 plays "mid roll" on track 1. The left wheel
        // shares track 0 with the base's idle and hatch animations.
        skeleton::Play(AnimatorBase.Get(), index, kRolls[index], false);
    }
    // The first missing or wrong part ends the call: with right, wrong, right, the second one
    // returns and nothing below runs.
    for (size_t i = 0; i < Parts.Length(); ++i)
        if (const CombinationLockPart* part = Parts[i].Get(); !part || !part->Correct)
            return;
    if (AchievementsBase* achievements = AchievementsBase::Instance())
        achievements->UnlockAchievement(AchievementsBase::AchievementsEnum::ENTERED_CODE_GOT_FIREWORKS_L7);
    if (CutsceneOutro* outro = Outro.Get())
        outro->StartScene();
    _ready = true;
    EnableColliders(false);
}

void CombinationLock::OnFigureComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // The flag is read when a pass of the idle ends, so the second idle does not cut the first
    // short; the real wait is the drawn time plus the rest of that pass.
    if (entry->AnimationName() == "idle" && _RandomlyActivate)
        skeleton::Play(Animator.Get(), 0, "idle 2", false);
    else if (entry->AnimationName() == "idle 2")
    {
        skeleton::Play(Animator.Get(), 0, "idle", true);
        NewIdleWait();
    }
}

void CombinationLock::OnBaseComplete(engine::TrackEntry* entry)
{
    // Finds a finished roll by name to clear its own track; "idle" and "open luke" match no roll
    // and keep theirs.
    if (entry)
        for (int track = 0; track < 3; ++track)
            if (entry->AnimationName() == kRolls[track])
                skeleton::ClearTrack(AnimatorBase.Get(), track);
    Usable = true;
}

// Entered from the cannon's completion handler and calls back into the cannon. Shoot just starts a
// timed routine, so the two do not recurse.
void CombinationLock::ShootGuy()
{
    skeleton::Play(Animator.Get(), 0, "shot 2", false);
    if (Location7::Cannon* c = Cannon.Get())
        c->Shoot();
    StartRoutine("TotemFall", TotemFall());
}

engine::Routine CombinationLock::TotemFall()
{
    co_await engine::WaitForSeconds(0.6);
    skeleton::Play(TotemAnimator.Get(), 0, "fall", false);
}

} // namespace InteractableObjects::Location7
