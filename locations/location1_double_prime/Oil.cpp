// The oil puzzle: the two jars and their holder, the jar places, the tap's rope, the pouring stand's
// button and the balloon that boils a jar empty.

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_double_prime/Baloon.h"
#include "locations/location1_double_prime/Button.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/GoTo6.h"
#include "locations/location1_double_prime/Jar.h"
#include "locations/location1_double_prime/JarPlace.h"
#include "locations/location1_double_prime/Rope.h"
#include "locations/location1_double_prime/SaveHelper.h"
#include "locations/location1_double_prime/SaveHelper66.h"

namespace location1pp
{

// Holds the puzzle's saved state for both jars: the four numbers go into the save, while the
// references to the passage and the places do not. Jar::Start reads the numbers back to rebuild
// its level and position.
ENGINE_DEFINE_CLASS(SaveHelper66, "Location1__.SaveHelper66")
{
    builder.Field("SmallPos", &SaveHelper66::SmallPos);
    builder.Field("BigPos", &SaveHelper66::BigPos);
    builder.Field("SmallAmount", &SaveHelper66::SmallAmount);
    builder.Field("BigAmount", &SaveHelper66::BigAmount);
    builder.Field("GoTo6", &SaveHelper66::GoTo6).DontSave();
    builder.Field("Places", &SaveHelper66::Places).DontSave();
}

// None of the fields registered here is saved, OilAmount included. The level survives a reload
// only through the copy in SaveHelper66, so a change to it has to go through SetAmount.
ENGINE_DEFINE_CLASS(Jar, "Location1__.Jar")
{
    builder.Field("soundHelper", &Jar::soundHelper).DontSave();
    builder.Field("Animator", &Jar::Animator).DontSave();
    builder.Field("OilAmount", &Jar::OilAmount).DontSave();
    builder.Field("MaxAmount", &Jar::MaxAmount).DontSave();
    builder.Field("SaveHelper", &Jar::SaveHelper).DontSave();
}

ENGINE_DEFINE_CLASS(JarPlace, "Location1__.JarPlace")
{
    builder.Field("newPutForJar", &JarPlace::newPutForJar);
    builder.Field("newPutForBigJar", &JarPlace::newPutForBigJar);
    builder.Field("newGrabForJar", &JarPlace::newGrabForJar);
    builder.Field("newGrabForBigJar", &JarPlace::newGrabForBigJar);
    builder.Field("SmallSound", &JarPlace::SmallSound).DontSave();
    builder.Field("BigSound", &JarPlace::BigSound).DontSave();
    builder.Field("Index", &JarPlace::Index);
    builder.Field("Baloon", &JarPlace::Baloon).DontSave();
}

ENGINE_DEFINE_CLASS(Rope, "Location1__.Rope")
{
    builder.Field("soundHelper", &Rope::soundHelper).DontSave();
    builder.Field("Animator", &Rope::Animator).DontSave();
    builder.Field("OilAnimator", &Rope::OilAnimator).DontSave();
    builder.Field("Jar", &Rope::Jar).DontSave();
    builder.Field("BigJar", &Rope::BigJar).DontSave();
    builder.Field("CorrentPlace", &Rope::CorrentPlace).DontSave();
}

ENGINE_DEFINE_CLASS(Button, "Location1__.Button")
{
    builder.Field("Animator", &Button::Animator).DontSave();
    builder.Field("soundHelper", &Button::soundHelper).DontSave();
    builder.Field("Jar", &Button::Jar).DontSave();
    builder.Field("BigJar", &Button::BigJar).DontSave();
    builder.Field("From", &Button::From).DontSave();
    builder.Field("To", &Button::To).DontSave();
}

ENGINE_DEFINE_CLASS(Baloon, "Location1__.Baloon")
{
    builder.Field("Animator", &Baloon::Animator).DontSave();
    builder.Field("SaveHelper", &Baloon::SaveHelper).DontSave();
    builder.Field("ToDisable", &Baloon::ToDisable).DontSave();
    builder.Field("SoundHelper", &Baloon::SoundHelper).DontSave();
    builder.Field("ToActivate", &Baloon::ToActivate).DontSave();
    // The one saved field of the balloon. Start and OnEnable read it to keep a balloon that has
    // flown off hidden after a reload.
    builder.Private("_gone", &Baloon::_gone);
}

namespace
{

// A position value one past the last place index: 0 to 3 name a slot in Places, and 4 means the
// jar is carried.
constexpr int kInHands = 4;

PlayerCharacter* Player() { return PlayerCharacter::Instance(); }

InventoryOnFloorObject* Carried()
{
    PlayerCharacter* p = Player();
    return p ? p->ObjectInHands.Get() : nullptr;
}

// The jar the cube carries; null when it carries nothing or something else.
Jar* CarriedJar()
{
    InventoryOnFloorObject* carried = Carried();
    return carried ? dynamic_cast<Jar*>(carried) : nullptr;
}

std::string Num(int n) { return std::to_string(n); }

} // namespace

// Shifts the target along z while the body animation plays and shifts it back by the same amount,
// so the net movement is zero. The length is read after the first 0.3 seconds and the remainder
// waited: a 1.2 second animation gives 0.3 plus 0.9, and one of 0.2 seconds gives a remainder of 0
// rather than a negative wait. The handle is resolved again after the waits because the target may
// be gone by then.
engine::Routine NudgeDuringBodyAnimation(engine::Handle<engine::Transform> target, float dz)
{
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (engine::Transform* t = target.Get())
        t->Translate({0.0f, 0.0f, dz});
    co_await engine::WaitForSeconds(0.3);
    co_await engine::WaitForSeconds(std::max(0.0f, AnimLength(CharacterUtils::GetCurrentAnimator()) - 0.3f));
    if (engine::Transform* t = target.Get())
        t->Translate({0.0f, 0.0f, -dz});
}

// ---- SaveHelper66 ----

void SaveHelper66::Awake()
{
    // Copies of the values held at Awake. CheckedPos and CheckedAmount pass them to ValidIndex as
    // the fallback, so they have to be taken before either is called from a Jar's Start.
    _sceneSmallPos = SmallPos;
    _sceneBigPos = BigPos;
    _sceneSmallAmount = SmallAmount;
    _sceneBigAmount = BigAmount;
}

void SaveHelper66::Start()
{
    if (location1pp::GoTo6* passage = GoTo6.Get())
        passage->SetPlayerOut();
    if (InputController* input = InputController::Instance())
        input->CheckForTURNBug = true;
}

void SaveHelper66::OnDisable()
{
    if (InputController* input = InputController::Instance())
        input->CheckForTURNBug = false;
}

int SaveHelper66::CheckedPos(bool small)
{
    // A reference, so the checked value is written back into the saved field as well as returned.
    // The range runs up to kInHands, since being carried is a valid position.
    int& pos = small ? SmallPos : BigPos;
    pos = ValidIndex(*this, small ? "SmallPos" : "BigPos", pos, 0, kInHands, small ? _sceneSmallPos : _sceneBigPos);
    return pos;
}

int SaveHelper66::CheckedAmount(bool small, int maxAmount)
{
    int& amount = small ? SmallAmount : BigAmount;
    // The fallback is itself brought into range first: a scene amount of 9 with a maximum of 5
    // becomes 5, and a negative maximum counts as 0.
    const int scene = std::clamp(small ? _sceneSmallAmount : _sceneBigAmount, 0, std::max(0, maxAmount));
    amount = ValidIndex(*this, small ? "SmallAmount" : "BigAmount", amount, 0, maxAmount, scene);
    return amount;
}

// Gives the slot of a place, or -1 for null or a place not in the list. The null test on the
// argument keeps it from matching an empty slot, and the search stops at four because index 4
// would read as kInHands.
int SaveHelper66::IndexOf(HandObjectPlaceLightup* place) const
{
    for (size_t i = 0; i < 4 && i < Places.Length(); ++i)
        if (place && Places[i].Get() == place)
            return static_cast<int>(i);
    return -1;
}

// A place that is not in the list leaves the recorded position unchanged, so -1 is never stored.
void SaveHelper66::PutSmall(HandObjectPlaceLightup* place)
{
    if (const int i = IndexOf(place); i >= 0)
        SmallPos = i;
}

void SaveHelper66::PutBig(HandObjectPlaceLightup* place)
{
    if (const int i = IndexOf(place); i >= 0)
        BigPos = i;
}

// ---- Jar ----

bool Jar::IsSmall() const { return InventoryObject && InventoryObject->Key == "Jar"; }

// Writes the level to the jar and to the saved field that matches its size, keeping the two equal.
// Filling, pouring and boiling go through here.
void Jar::SetAmount(int amount)
{
    OilAmount = amount;
    if (SaveHelper66* helper = SaveHelper.Get())
        (IsSmall() ? helper->SmallAmount : helper->BigAmount) = amount;
}

// The animation name is built from the level: 3 units give "idle_3" when standing and
// "idle_3_hand" when carried. The skeleton therefore needs both names for each level a jar can
// reach.
void Jar::PlayIdle(bool hand)
{
    Anim(Animator.Get(), 0, "idle_" + Num(OilAmount) + (hand ? "_hand" : ""), false);
}

void Jar::Start()
{
    SaveHelper66* helper = SaveHelper.Get();
    // Read before the first PlayIdle below, which picks its animation from OilAmount.
    if (helper)
        OilAmount = helper->CheckedAmount(IsSmall(), MaxAmount);
    InventoryOnFloorObject::Start();
    // When "+2_3" ends, the jar goes to the idle of its current level; when "idle_3" ends nothing
    // is started, so the idle does not keep restarting itself. Returning false keeps the listener
    // attached.
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        // Filling and pouring steps have no "i" in their names; idles and boils do.
        if (e->AnimationName().find('i') == std::string::npos)
            PlayIdle(false);
        return false;
    });
    PlayIdle(false);
    // The callback holds a handle instead of the raw pointer, so it does nothing if the jar has
    // been destroyed when the event fires.
    engine::Handle<Jar> self(this);
    OnTakeObject.Add([self] {
        if (Jar* jar = self.Get())
            if (PlayerCharacter* p = Player())
                jar->StartRoutine(NudgeDuringBodyAnimation(p->GetTransform(), 1.0f));
    });
    if (!helper)
        return;
    // Rebuilds the saved position. A carried jar goes through AttachToHand, as its position is
    // already recorded, and gets the hand idle directly because no body event will come to switch
    // it. A slot beyond the length of Places leaves the jar where the scene has it.
    const int pos = helper->CheckedPos(IsSmall());
    if (pos == kInHands)
    {
        AttachToHand();
        PlayIdle(true);
    }
    else if (static_cast<size_t>(pos) < helper->Places.Length())
        fastPut(helper->Places[static_cast<size_t>(pos)].Get());
}

void Jar::OnMouseClick()
{
    if (Carried())
        return;
    InventoryOnFloorObject::OnMouseClick();
}

void Jar::OnUse()
{
    // Tested again although the click tested it, because the hands may have been filled in
    // between.
    if (Carried())
        return;
    // The last four characters of the take animation's name are the sound's name. The length test
    // matters: with 3 characters the unsigned subtraction would wrap round and substr would throw.
    if (TakeAnimation.size() >= 4)
        Sfx(soundHelper.Get(), TakeAnimation.substr(TakeAnimation.size() - 4));
    // The listener is attached before the base class begins the take, so that the hand event finds
    // it in place.
    PrepareForHandEvent();
    InventoryOnFloorObject::OnUse();
}

void Jar::AttachToHand()
{
    // The shared hand-swap, then the jar's own bone and size.
    InventoryOnFloorObject::OnInHands();
    if (engine::BoneFollower* follower = GetComponent<engine::BoneFollower>())
        follower->SetBone("jar_root");
    GetTransform()->SetLocalScale({2.3f, 2.4f, 1.0f});
}

// Records the carried state and then attaches. The restore in Start skips this step and calls
// AttachToHand itself.
void Jar::OnInHands()
{
    if (SaveHelper66* helper = SaveHelper.Get())
        (IsSmall() ? helper->SmallPos : helper->BigPos) = kInHands;
    AttachToHand();
}

// Replaces the value 4 written by OnInHands with the slot's index, so that the next Start puts the
// jar back on this place.
void Jar::PutOnFloor(HandObjectPlaceLightup* place)
{
    if (SaveHelper66* helper = SaveHelper.Get())
    {
        if (IsSmall())
            helper->PutSmall(place);
        else
            helper->PutBig(place);
    }
    InventoryOnFloorObject::PutOnFloor(place);
}

void Jar::PrepareForHandEvent()
{
    // Waits for one hand event from the body, swaps the jar's idle to match and returns true to
    // stop listening. Other events return false and leave it waiting. Being good for one event, it
    // has to be armed again for each take and each put.
    OnEventUntil(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (e.Name() == "jar_hand_on")
            PlayIdle(true);
        else if (e.Name() == "jar_hand_off")
            PlayIdle(false);
        else
            return false;
        return true;
    });
}

void Jar::FullOfOil()
{
    if (MaxAmount - OilAmount <= 0)
        return;
    // One animation covers the whole fill whatever the level was: a jar at 2 with a maximum of 5
    // plays "+5". The amount is set at once, so when the animation ends the listener from Start
    // shows the idle for 5.
    Anim(Animator.Get(), 0, "+" + Num(MaxAmount), false, 1.0f);
    SetAmount(MaxAmount);
}

// An empty jar fills in one animation; otherwise the level climbs a unit at a time. Adding 3 to 2
// sets the amount to 5 and then plays "+2_3", "+3_4" and "+4_5". The new amount is stored first
// because FillSteps uses it as its goal. Nothing here caps the sum at MaxAmount, so the caller
// must, as Button::Pour does.
void Jar::Add(int amount)
{
    if (OilAmount == 0)
    {
        Anim(Animator.Get(), 0, "+" + Num(amount), false, 1.0f);
        SetAmount(OilAmount + amount);
        return;
    }
    const int from = OilAmount;
    SetAmount(OilAmount + amount);
    StartRoutine("oil", FillSteps(from));
}

engine::Routine Jar::FillSteps(int from)
{
    // The loop ends on equality with OilAmount, so from must not start above it.
    for (int c = from; c != OilAmount; ++c)
    {
        Anim(Animator.Get(), 0, "+" + Num(c) + "_" + Num(c + 1), false, 0.3f);
        co_await engine::WaitForSeconds(1.0);
    }
}

// The reverse of Add: emptying the jar is one animation, and a partial pour goes down by units.
// Taking 3 from 5 stores 2, then plays "-5_4", "-4_3" and "-3_2". The amount must not exceed what
// the jar holds.
void Jar::Remove(int amount)
{
    if (amount == OilAmount)
    {
        Anim(Animator.Get(), 0, "-" + Num(amount), false, 1.0f);
        SetAmount(OilAmount - amount);
        return;
    }
    const int from = OilAmount;
    SetAmount(OilAmount - amount);
    StartRoutine("oil", PourSteps(from));
}

engine::Routine Jar::PourSteps(int from)
{
    for (int c = from; c != OilAmount; --c)
    {
        Anim(Animator.Get(), 0, "-" + Num(c) + "_" + Num(c - 1), false, 0.0f);
        co_await engine::WaitForSeconds(0.7);
    }
}

void Jar::RemoveFull()
{
    // The name needs the level from before boiling, for example "-4_boiling", so the amount is
    // cleared afterwards.
    Anim(Animator.Get(), 0, "-" + Num(OilAmount) + "_boiling", false, 1.0f);
    SetAmount(0);
}

// ---- JarPlace ----

void JarPlace::Start()
{
    // Returns the holder for a key if something already hangs under it, otherwise null. The place
    // then points LookForTransform at the filled holder before the base Start runs; with neither
    // filled, it keeps its value.
    auto filled = [this](const char* key) {
        engine::Transform* holder = HolderFor(key);
        return holder && holder->childCount() > 0 ? holder : nullptr;
    };
    if (engine::Transform* holder = filled("Jar"))
        LookForTransform = holder;
    else if ((holder = filled("BigJar")))
        LookForTransform = holder;
    HandObjectPlaceLightup::Start();
}

void JarPlace::OnMouseClick()
{
    if (Carried())
        HandObjectPlaceLightup::OnMouseClick();
}

void JarPlace::OnUse()
{
    if (!Carried())
        return;
    Jar* jar = CarriedJar();
    if (!jar)
    {
        // Only a jar stands here.
        BodyCall("false", true);
        return;
    }
    // The put and grab animations depend on both the place and the jar's size, so they are written
    // into the jar at each put. TakeAnimation is used later, when the jar is lifted from here, and
    // also supplies that sound's name.
    const bool small = jar->IsSmall();
    jar->DownAnimation = small ? newPutForJar : newPutForBigJar;
    jar->TakeAnimation = small ? newGrabForJar : newGrabForBigJar;
    Sfx((small ? SmallSound : BigSound).Get(), Num(Index));
    // Has to come before the base class puts the jar down, since Fly finds the jar through the
    // player's hands.
    if (location1pp::Baloon* balloon = Baloon.Get())
        balloon->ProcessFly();
    LookForTransform = HolderFor(jar->InventoryObject ? jar->InventoryObject->Key : std::string());
    jar->PrepareForHandEvent();
    if (PlayerCharacter* p = Player())
        StartRoutine(NudgeDuringBodyAnimation(p->GetTransform(), 1.0f));
    HandObjectPlaceLightup::OnUse();
}

// ---- Rope ----

void Rope::Start()
{
    InteractableObject::Start();
    // Returns the oil to "idle" after "Drops" or "Pouring" ends, so the code that starts those
    // need not reset it.
    OnCompleteUntil(OilAnimator.Get(), this, [this](engine::TrackEntry*) {
        Anim(OilAnimator.Get(), 0, "idle", false);
        return false;
    });
}

void Rope::OnUse()
{
    auto under = [this](const engine::Handle<location1pp::Jar>& j) {
        return j && j->ConnectedToPlace.Get() == CorrentPlace.Get();
    };
    if (!under(Jar) && !under(BigJar))
        Anim(OilAnimator.Get(), 0, "Drops", false);
    const bool cube = IsCubeForm();
    Anim(Animator.Get(), 0, cube ? "cube" : "girl", false);
    Sfx(soundHelper.Get(), cube ? "rope_cube" : "rope_girl");
    BodyCall("oil_rope", true);
    StartRoutine("pull", Pull());
}

engine::Routine Rope::Pull()
{
    // The rope's nudge runs to its end first, then one more second passes before the oil pours and
    // 0.3 seconds more before a jar fills. The jars are looked up after these waits, so what
    // counts is the jar under the tap at that moment. The small one is tested first and at most
    // one is filled.
    co_await NudgeDuringBodyAnimation(GetTransform(), -2.0f);
    co_await engine::WaitForSeconds(1.0);
    Anim(OilAnimator.Get(), 0, "Pouring", false);
    Sfx(soundHelper.Get(), "Pouring");
    co_await engine::WaitForSeconds(0.3);
    const HandObjectPlaceLightup* tap = CorrentPlace.Get();
    if (location1pp::Jar* small = Jar.Get(); small && tap && small->ConnectedToPlace.Get() == tap)
        small->FullOfOil();
    else if (location1pp::Jar* big = BigJar.Get(); big && tap && big->ConnectedToPlace.Get() == tap)
        big->FullOfOil();
}

// ---- Button ----

void Button::OnMouseClick()
{
    // Either jar may stand at either end. A jar without a place is refused before the comparison,
    // so it cannot match an unset From or To.
    auto onStand = [this](const engine::Handle<location1pp::Jar>& j) {
        const HandObjectPlaceLightup* at = j ? j->ConnectedToPlace.Get() : nullptr;
        return at && (at == From.Get() || at == To.Get());
    };
    // Worked out afresh at each click, before the base class handles it, because the jars may have
    // moved since the last one.
    Active = onStand(Jar) && onStand(BigJar);
    InteractableObject::OnMouseClick();
}

void Button::OnUse()
{
    BodyCall("oil_button", true);
    Sfx(soundHelper.Get(), IsCubeForm() ? "oil_button_cube" : "oil_button_girl");
    // The oil moves when the body's animation reaches an event with "button" in its name, not when
    // the use begins. The first such event ends the listening.
    OnEventUntil(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (!Contains(e.Name(), "button"))
            return false;
        Pour();
        return true;
    });
}

void Button::Pour()
{
    location1pp::Jar* small = Jar.Get();
    location1pp::Jar* big = BigJar.Get();
    if (!small || !big)
        return;
    // The jar at From gives and the other receives, so swapping the jars on the stand reverses the
    // pour.
    const bool smallIsSource = small->ConnectedToPlace.Get() == From.Get();
    location1pp::Jar* source = smallIsSource ? small : big;
    location1pp::Jar* target = smallIsSource ? big : small;
    if (target->OilAmount == target->MaxAmount || source->OilAmount <= 0)
        return;
    // Pours as much as the source has or the target can still take, whichever is less. With 5 in
    // the source and 1 of 3 in the target, 2 units move and leave 3 in each. The test above has
    // already dealt with a full target or an empty source.
    const int amount = std::min(source->OilAmount, target->MaxAmount - target->OilAmount);
    source->Remove(amount);
    target->Add(amount);
    Anim(Animator.Get(), 0, "animation", false);
    Sfx(soundHelper.Get(), "animation");
}

// ---- Baloon ----

void Baloon::Start()
{
    // Track 1 carries the balloon's own motion and track 0 the cap, so the two play side by side.
    Anim(Animator.Get(), 1, "idle", true);
    Anim(Animator.Get(), 0, "cap_not_closed", false);
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        // Matches "more than 4_2" and "less than 4_2", after which the idle loop resumes; "fly
        // away" does not match and so is not followed by the idle.
        if (Contains(e->AnimationName(), "than"))
            Anim(Animator.Get(), 1, "idle", true);
        return false;
    });
    if (_gone)
    {
        GetGameObject()->SetActive(false);
        DisableColliders();
    }
}

void Baloon::OnEnable()
{
    if (_gone)
        GetGameObject()->SetActive(false);
}

void Baloon::DisableColliders()
{
    for (size_t i = 0; i < ToDisable.Length(); ++i)
        if (engine::Collider2D* c = ToDisable[i].Get())
            c->SetEnabled(false);
}

void Baloon::ProcessFly()
{
    StartRoutine("fly", Fly());
}

engine::Routine Baloon::Fly()
{
    // Only a jar is boiled; anything else set down here just stands.
    Jar* jar = CarriedJar();
    // Copied now because RemoveFull sets the jar to 0 partway through, while the outcome is
    // decided near the end. Empty hands, another object or an empty jar end the routine before
    // input is blocked.
    const int amount = jar ? jar->OilAmount : 0;
    if (amount == 0)
        co_return;
    engine::Handle<Jar> boiled(jar);
    const char* size = jar->IsSmall() ? "smalljar" : "bigjar";
    Anim(Animator.Get(), 0, std::string("cap_close_") + size, false, 0.0f);
    Sfx(SoundHelper.Get(), "cap_close_bigjar");
    SetGlobalBlocked(true);
    co_await engine::WaitForSeconds(AnimLength(Animator.Get(), 1));

    if (Jar* j = boiled.Get())
        j->RemoveFull();
    co_await engine::WaitForSeconds(0.2);

    Anim(Animator.Get(), 0, std::string("cap_steam_going_") + size, false, 0.0f);
    Sfx(SoundHelper.Get(), "cap_steam_going");
    co_await engine::WaitForSeconds(2.3);

    Anim(Animator.Get(), 0, std::string("cap_open_") + size, false, 0.0f);
    Sfx(SoundHelper.Get(), "cap_open_bigjar");
    // Exactly 4 units make the balloon fly off; 5 or more and 1 to 3 each play their own failed
    // attempt. The jar is emptied in all three cases, so another try needs a refill.
    if (amount >= 5)
        Anim(Animator.Get(), 1, "more than 4_2", false);
    else if (amount == 4)
    {
        _gone = true;
        Show(ToActivate.Get(), true);
        if (location1pp::SaveHelper* helper = SaveHelper.Get())
            helper->ActivateRadio();
        DisableColliders();
        BodyCall("win", true);
        Anim(Animator.Get(), 1, "fly away", false);
    }
    else
        Anim(Animator.Get(), 1, "less than 4_2", false);
    co_await engine::WaitForSeconds(1.0);
    // One second of the flight has already been waited above, so a 3 second animation leaves 2
    // more.
    if (_gone)
    {
        // Flown off: gone from the scene as a restore shows it before anything is recorded.
        if (const float rest = AnimLength(Animator.Get(), 1) - 1.0f; rest > 0.0f)
            co_await engine::WaitForSeconds(rest);
        GetGameObject()->SetActive(false);
    }
    SetGlobalBlocked(false);
    // Taken last, with _gone set, the balloon inactive and the input block lifted. A failed
    // attempt records no checkpoint here.
    if (_gone)
        Checkpoint();
}

} // namespace location1pp
