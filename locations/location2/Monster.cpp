/*
 * Runs a puzzle in stages: the monster first needs its eye, dropped on it from the inventory; then
 * each clicked candy is tied to a mustache, and once no mustache is free the set is compared with
 * each CorrectCandy. A wrong set is cleared and its candies given back, while a right one starts
 * the eating and brings out the lollipop. The shared state is each mustache's ConnectedToCandy,
 * where a negative value means free, while _hasEye and _solved tell the stage. Routines pace the
 * changes, and OnMonsterComplete returns the animations to an idle.
 */
#include "locations/location2/Monster.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location2/Candy.h"
#include "locations/location2/Skeletons.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Monster, "InteractableObjects.Location2.Monster")
{
    builder.Field("TimeForCandyToChoose", &Monster::TimeForCandyToChoose).DontSave();
    builder.Private("_lastCandyTime", &Monster::_lastCandyTime).DontSave();
    builder.Field("LollipopTransform", &Monster::LollipopTransform).DontSave();
    builder.Field("Candies", &Monster::Candies).DontSave();
    builder.Field("AnimatorMonster", &Monster::AnimatorMonster).DontSave();
    builder.Field("AnimatorMonsterCopy", &Monster::AnimatorMonsterCopy).DontSave();
    builder.Field("Mustaches", &Monster::Mustaches).DontSave();
    builder.Field("CandyToActivate", &Monster::CandyToActivate).DontSave();
    builder.Field("CandiesToDeactivate", &Monster::CandiesToDeactivate).DontSave();
    builder.Field("Bubble", &Monster::Bubble).DontSave();
    builder.Field("SoundHelper", &Monster::SoundHelper).DontSave();
    builder.Private("_hasEye", &Monster::_hasEye);
    builder.Private("_solved", &Monster::_solved);
    builder.Private("_candyTaken", &Monster::_candyTaken);
}

namespace
{
bool IsCube() 
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}

// Switches the renderer and collider and leaves the object itself active.
void ShowLying(engine::GameObject* o, bool on)
{
    if (!o)
        return;
    if (auto* r = o->GetComponent<engine::SpriteRenderer>())
        r->SetEnabled(on);
    if (auto* c = o->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}
} // namespace

void Monster::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

// An index out of range gives null, including the -1 of a free mustache, so ReleaseCandy can be
// called with it and does nothing.
Candy* Monster::CandyAt(int index) const
{
    return index >= 0 && index < static_cast<int>(Candies.Length()) ? Candies[static_cast<size_t>(index)].Get() : nullptr;
}

void Monster::SetCandiesUsable(bool usable)
{
    for (const auto& c : Candies)
        if (Candy* candy = c.Get())
            candy->Usable = usable;
}

// The monster and its copy get the same animation to stay in step. With emptyOnly, mustaches that
// hold a candy are skipped so their current animation is not replaced.
void Monster::PlayAll(const char* animation, bool loop, bool mustaches, bool emptyOnly)
{
    Play(AnimatorMonster.Get(), animation, loop);
    Play(AnimatorMonsterCopy.Get(), animation, loop);
    if (!mustaches)
        return;
    for (const auto& m : Mustaches)
        if (m && (!emptyOnly || m->ConnectedToCandy < 0))
            Play(m->Animator.Get(), animation, loop);
}

void Monster::ShowLollipop() { ShowLying(LollipopTransform.Get(), true); }

// Undoes what a click left on the candy: the glow, and the collider that Check turned off.
void Monster::ReleaseCandy(int index)
{
    if (Candy* c = CandyAt(index))
    {
        c->RemoveGlow();
        c->SetCollider(true);
    }
}

void Monster::Start()
{
    InteractableObject::Start();
    // Only the main monster is listened to. The copy follows through PlayAll, so one ending is
    // handled once.
    ListenComplete(AnimatorMonster.Get(), this, &Monster::OnMonsterComplete);
    CheckoutSave();
}

void Monster::CheckoutSave()
{
    // Sets up at once the end state that Lollipop and DisableCandies reach through their delays.
    if (_solved)
    {
        // A lollipop already taken is left alone, otherwise a load would lay it out again.
        if (!_candyTaken)
            if (engine::GameObject* l = LollipopTransform.Get())
            {
                ShowLollipop();
                engine::Transform* t = l->GetTransform();
                // Detached before it is placed, as at the end of Lollipop, so it no longer follows
                // its old parent.
                t->SetParent(nullptr, true);
                t->SetPosition({50.02853f, -5.857369f, -2.0f});
                t->SetRotation(engine::Quaternion::Identity());
            }
        for (const auto& o : CandiesToDeactivate)
            if (engine::GameObject* g = o.Get())
            {
                g->SetActive(false);
                if (Candy* c = g->GetComponent<Candy>(); c && c->GlowSp)
                    c->GlowSp->GetGameObject()->SetActive(false);
            }
        for (const auto& c : Candies)
            if (Candy* candy = c.Get())
                candy->SetCollider(false);
        PlayAll("sleeping_idle", true, true);
        return;
    }
    const char* idle = _hasEye ? "sitting_idle" : "idle_without_eye";
    PlayAll(idle, true, false);
    // A half-made set does not survive a load: candies still held are released here, and the next
    // loop frees the mustaches once their old connections have been read.
    for (const auto& m : Mustaches)
    {
        if (!m)
            continue;
        if (m->ConnectedToCandy < 0)
            Play(m->Animator.Get(), idle, true);
        else
            ReleaseCandy(m->ConnectedToCandy);
    }
    for (const auto& m : Mustaches)
        if (m)
            m->ConnectedToCandy = -1;
    SetCandiesUsable(true);
}

void Monster::Update()
{
    InteractableObject::Update();
    if (_lastCandyTime >= 0.0f && engine::Time::time() - _lastCandyTime > TimeForCandyToChoose)
        _lastCandyTime = -1.0f;
}

void Monster::OnMouseClick()
{
    // Without the eye a click only shows the bubble and does not reach the base class.
    if (_hasEye)
    {
        InteractableObject::OnMouseClick();
        return;
    }
    if (engine::GameObject* b = Bubble.Get())
        b->SetActive(true);
}

bool Monster::OnDropObject(InventoryObjectRef obj)
{
    // Only the item with the key "Eye" makes the drop active; an empty reference does not.
    DropActive = obj && obj->Key == "Eye";
    return InteractableObject::OnDropObject(obj);
}

void Monster::OnDropReached(InventoryObjectRef obj)
{
    // Saves stay blocked because the item is destroyed below while _hasEye is set only later in
    // GettingEye; a save in between would hold neither.
    if (InputController* input = InputController::Instance())
    {
        input->BlockSaves = true;
        input->GlobalBlocked = true;
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("give_eye", true, 0.0f);
    Sound(IsCube() ? "get_eye_cube" : "get_eye_girl");
    StartRoutine("GettingEye", GettingEye());
    if (obj)
        obj->Destroy();
}

engine::Routine Monster::GettingEye()
{
    co_await engine::WaitForSeconds(IsCube() ? 0.5 : 0.2);
    PlayAll(IsCube() ? "getting_eye_from_cube" : "getting_eye_from_girl", false, true);
    StartRoutine("GetEyeSound", GetEyeSound());
    // Set while the animation is still playing, so that OnMonsterComplete picks "sitting_idle"
    // when it ends and the checkpoint below already includes the eye.
    _hasEye = true;
    co_await engine::WaitForSeconds(2.0);
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
    // Lifts the blocks that OnDropReached set. Nothing else in this class does so, and stopping
    // the routine early would leave input blocked.
    if (InputController* input = InputController::Instance())
    {
        input->GlobalBlocked = false;
        input->BlockSaves = false;
    }
}

// Runs beside GettingEye, so this second falls within its 2 second wait and does not lengthen it.
engine::Routine Monster::GetEyeSound()
{
    co_await engine::WaitForSeconds(1.0);
    Sound("getting_eye");
}

// Without the eye the candy is only refused and loses its glow. After the puzzle is solved, clicks
// have no effect.
void Monster::HandleCandyClick(Candy* candy)
{
    if (!_hasEye)
    {
        StartRoutine(NoEye(candy));
        return;
    }
    if (_solved)
        return;
    checkoutForBlock();
    StartRoutine(Check(candy));
}

engine::Routine Monster::NoEye(engine::Handle<Candy> candy)
{
    co_await engine::WaitForSeconds(1.5);
    PlayAll("lollipops_without_eye", false, true);
    Sound("move");
    if (Candy* c = candy.Get())
        c->RemoveGlow();
}

// The clicked candy is not counted yet, since Check connects it a second later. With three
// mustaches full, the candies are locked while the next one is placed; CheckForRightCandies or
// ClearMustaches unlocks them unless the puzzle is solved.
void Monster::checkoutForBlock()
{
    int full = 0;
    for (const auto& m : Mustaches)
        full += m && m->ConnectedToCandy >= 0;
    if (full == 3)
        SetCandiesUsable(false);
}

engine::Routine Monster::Check(engine::Handle<Candy> candy)
{
    co_await engine::WaitForSeconds(1.0);
    // Looked up again after the wait, as the candy may be gone by then.
    Candy* c = candy.Get();
    if (!c)
        co_return;
    if (_lastCandyTime < 0.0f)
        _lastCandyTime = engine::Time::time();
    // A held candy cannot be clicked again until ReleaseCandy restores its collider.
    c->SetCollider(false);
    bool taken = false;
    // The candy's own list sets the preference, and the first free mustache wins: with the list 2,
    // 0 and mustache 2 full, it goes to 0. Bad indices and empty slots are passed over.
    for (int i : c->ConnectsToMustache)
    {
        if (i < 0 || i >= static_cast<int>(Mustaches.Length()) || !Mustaches[static_cast<size_t>(i)])
            continue;
        Mustache& m = *Mustaches[static_cast<size_t>(i)];
        if (m.ConnectedToCandy >= 0)
            continue;
        m.ConnectedToCandy = c->Index;
        m.PlayFor(c->Index, true);
        taken = true;
        break;
    }
    Sound(engine::Random::Range(0, 2) == 0 ? "rock1" : "rock2");
    if (taken)
        co_await engine::WaitForSeconds(1.0);
    else
    {
        // The swap runs beside this routine and needs 0.7 seconds, so the 2 seconds waited here
        // let it finish before the set is checked.
        StartRoutine(ReapplyMustache(candy));
        co_await engine::WaitForSeconds(1.0);
        co_await engine::WaitForSeconds(1.0);
    }
    CheckForRightCandies();
}

engine::Routine Monster::ReapplyMustache(engine::Handle<Candy> candy)
{
    Candy* c = candy.Get();
    if (!c || c->ConnectsToMustache.Length() == 0)
        co_return;
    const int first = c->ConnectsToMustache[0];
    if (first < 0 || first >= static_cast<int>(Mustaches.Length()) || !Mustaches[static_cast<size_t>(first)])
        co_return;
    // A shared pointer of its own keeps the mustache alive across the wait.
    std::shared_ptr<Mustache> m = Mustaches[static_cast<size_t>(first)];
    m->PlayFor(m->ConnectedToCandy, false);
    ReleaseCandy(m->ConnectedToCandy);
    co_await engine::WaitForSeconds(0.7);
    if (Candy* again = candy.Get())
    {
        m->PlayFor(again->Index, true);
        m->ConnectedToCandy = again->Index;
    }
}

// The order of the tests matters: a free mustache means the set is unfinished and candies are only
// made usable again, so a wrong candy is not judged until the set is full.
void Monster::CheckForRightCandies()
{
    for (const auto& m : Mustaches)
        if (m && m->ConnectedToCandy < 0)
        {
            SetCandiesUsable(true);
            return;
        }
    for (const auto& m : Mustaches)
        if (m && m->ConnectedToCandy != m->CorrectCandy)
        {
            StartRoutine("ClearMustaches", ClearMustaches());
            return;
        }
    for (const auto& c : Candies)
        if (Candy* candy = c.Get())
            candy->SetCollider(false);
    // Clears track 1 before the eating starts, so nothing left there plays over it.
    for (const auto& m : Mustaches)
        if (m && m->Animator && m->Animator->GetAnimationState())
            m->Animator->GetAnimationState()->ClearTrack(1);
    PlayAll("eating", false, false);
    Sound("mouth");
    // Set as the eating begins, not when it ends, so later clicks are ignored and a load from here
    // on shows the finished state.
    _solved = true;
    StartRoutine("Lollipop", Lollipop());
    StartRoutine("DisableCandies", DisableCandies());
    for (const auto& m : Mustaches)
        if (m)
            Play(m->Animator.Get(), "eating", false);
}

engine::Routine Monster::ClearMustaches()
{
    for (const auto& m : Mustaches)
    {
        if (!m)
            continue;
        // The old index is needed for this call and the release, so the connection is reset only
        // after both.
        m->PlayFor(m->ConnectedToCandy, false);
        if (m->ConnectedToCandy >= 0)
            ReleaseCandy(m->ConnectedToCandy);
        m->ConnectedToCandy = -1;
    }
    co_await engine::WaitForSeconds(0.9);
    // The colliders came back at once, but the candies can be used only after the 0.9 seconds
    // given to letting go.
    SetCandiesUsable(true);
    for (const auto& m : Mustaches)
        if (m)
            Play(m->Animator.Get(), "sitting_idle", true);
}

engine::Routine Monster::Lollipop()
{
    engine::GameObject* l = LollipopTransform.Get();
    if (!l)
        co_return;
    ShowLollipop();
    // Held by handle across the waits, so each later step is skipped if the lollipop is gone.
    engine::Handle<engine::GameObject> lollipop(l);
    auto setZ = [&lollipop](float z) {
        if (engine::GameObject* o = lollipop.Get())
        {
            engine::Vector3 p = o->GetTransform()->position();
            p.z = z;
            o->GetTransform()->SetPosition(p);
        }
    };
    // Starts at depth 6, moves to -2 after 3.533 seconds, and is detached 1.133 seconds later,
    // 4.666 seconds in all. The last depth matches the one CheckoutSave uses.
    setZ(6.0f);
    co_await engine::WaitForSeconds(3.533);
    setZ(-2.0f);
    co_await engine::WaitForSeconds(1.133);
    if (engine::GameObject* o = lollipop.Get())
        o->GetTransform()->SetParent(nullptr, true);
}

// Shifts the first four candies by 2 in depth, then hides them one by one. Counted from the start,
// they vanish at about 1.767, 1.833, 1.867 and 2.0 seconds.
engine::Routine Monster::DisableCandies()
{
    co_await engine::WaitForSeconds(0.7666);
    for (size_t i = 0; i < CandiesToDeactivate.Length() && i < 4; ++i)
        if (engine::GameObject* o = CandiesToDeactivate[i].Get())
        {
            engine::Vector3 p = o->GetTransform()->localPosition();
            p.z += 2.0f;
            o->GetTransform()->SetLocalPosition(p);
        }
    co_await engine::WaitForSeconds(1.0);
    const double gaps[] = {0.0666, 0.0333, 0.1333};
    for (size_t i = 0; i < CandiesToDeactivate.Length() && i < 4; ++i)
    {
        if (engine::GameObject* o = CandiesToDeactivate[i].Get())
        {
            o->SetActive(false);
            if (Candy* c = o->GetComponent<Candy>(); c && c->GlowSp)
                c->GlowSp->GetGameObject()->SetActive(false);
        }
        // Four candies have three gaps between them, so there is no wait after the fourth and the
        // index stays inside the array.
        if (i < 3)
            co_await engine::WaitForSeconds(gaps[i]);
    }
}

void Monster::OnMonsterComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // Looping idles also report completions; skipping them keeps an idle from being restarted at
    // each turn.
    if (name.find("idle") != std::string::npos)
        return;
    // Ends the solved sequence: the mustaches fall asleep with the monster, whatever they hold.
    if (name == "eating")
    {
        PlayAll("sleeping_idle", true, true);
        return;
    }
    // Mustaches holding a candy are left as they are; the others return to the idle that fits the
    // eye.
    PlayAll(_hasEye ? "sitting_idle" : "idle_without_eye", true, true, true);
}

// One call does one of two things: with true it only plays the sound, with false it only records
// the taking, which CheckoutSave needs to leave the lollipop out.
void Monster::CandyTaken(bool sound)
{
    if (sound)
        Sound(IsCube() ? "take_lollipop_cube" : "take_lollipop_girl");
    else
        _candyTaken = true;
}

} // namespace location2
