// The guarded passage: the automaton and its cloak, the mannequin, the guard, the wet ticket and
// the exit behind the guard.

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location3/Aquarium.h"
#include "locations/location3/Automaton.h"
#include "locations/location3/Guardian.h"
#include "locations/location3/Maneken.h"
#include "locations/location3/ToWindow3.h"
#include "locations/location3/VendingMachine.h"
#include "locations/location3/WetTicket.h"
#include "locations/location3/Wig.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Automaton, "InteractableObjects.Location3.Automaton")
{
    builder.Field("Animator", &Automaton::Animator).DontSave();
    builder.Field("Spider", &Automaton::Spider).DontSave();
    builder.Field("SpiderEndPoint", &Automaton::SpiderEndPoint).DontSave();
    builder.Field("Rub", &Automaton::Rub).DontSave();
    builder.Field("Wig", &Automaton::Wig).DontSave();
    builder.Field("AnimationsOrder", &Automaton::AnimationsOrder).DontSave();
    builder.Field("SoundHelper", &Automaton::SoundHelper).DontSave();
    // These two are saved: Start rebuilds the automaton's pose and the state of its coat from
    // them.
    builder.Private("_timesUsed", &Automaton::_timesUsed);
    builder.Private("_coatTaken", &Automaton::_coatTaken);
}

ENGINE_DEFINE_CLASS(Wig, "InteractableObjects.Location3.Wig")
{
    builder.Field("Automaton", &Wig::Automaton).DontSave();
    builder.Field("AutoSound", &Wig::AutoSound).DontSave();
}

ENGINE_DEFINE_CLASS(VendingMachine, "InteractableObjects.Location3.VendingMachine")
{
    builder.Field("Wig", &VendingMachine::Wig).DontSave();
    builder.Field("Uses", &VendingMachine::Uses);
}

ENGINE_DEFINE_CLASS(Maneken, "InteractableObjects.Location3.Maneken")
{
    builder.Field("Animator", &Maneken::Animator).DontSave();
    builder.Field("Place", &Maneken::Place).DontSave();
    builder.Field("Aquarium", &Maneken::Aquarium).DontSave();
    builder.Field("SoundHelper", &Maneken::SoundHelper).DontSave();
    // Saved, unlike the other fields, so that Start can dress the mannequin again.
    builder.Field("Wig", &Maneken::Wig);
}

ENGINE_DEFINE_CLASS(Guardian, "InteractableObjects.Location3.Guardian")
{
    builder.Field("Animator", &Guardian::Animator).DontSave();
    builder.Field("Gardins1Animator", &Guardian::Gardins1Animator).DontSave();
    builder.Field("Gardins2Animator", &Guardian::Gardins2Animator).DontSave();
    builder.Field("SlonCollider", &Guardian::SlonCollider).DontSave();
    builder.Field("WetTicket", &Guardian::WetTicket).DontSave();
    builder.Field("BubbleBig", &Guardian::BubbleBig).DontSave();
    builder.Field("UIToActivateOnCompletionLeft", &Guardian::UIToActivateOnCompletionLeft).DontSave();
    builder.Field("UIToActivateOnCompletionRight", &Guardian::UIToActivateOnCompletionRight).DontSave();
    builder.Field("SoundHelper", &Guardian::SoundHelper).DontSave();
    builder.Field("Removed", &Guardian::Removed);
    builder.Field("TicketTaken", &Guardian::TicketTaken);
    builder.Field("_gone", &Guardian::_gone);
}

ENGINE_DEFINE_CLASS(WetTicket, "InteractableObjects.Location3.WetTicket")
{
    builder.Field("Animator", &WetTicket::Animator).DontSave();
    builder.Field("Collider", &WetTicket::Collider).DontSave();
    builder.Field("Guardian", &WetTicket::Guardian).DontSave();
    builder.Field("SoundHelper", &WetTicket::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(ToWindow3, "InteractableObjects.Location3.ToWindow3")
{
    builder.Field("Guardian", &ToWindow3::Guardian).DontSave();
}

namespace
{
// The animation names begin with a two-digit number, and the completion handlers below branch on
// it: "02_01 - no entry faster (use this)" gives "02". A null entry gives an empty string, which
// matches no branch.
std::string Prefix(const engine::TrackEntry* e) { return e ? e->AnimationName().substr(0, 2) : std::string(); }

void SetBlockSaves(bool on)
{
    if (InputController* input = InputController::Instance())
        input->BlockSaves = on;
}

void SetTimeScaleOf(engine::SkeletonComponent* s, float scale)
{
    if (engine::AnimationState* st = StateOf(s))
        st->SetTimeScale(scale);
}

template <class T>
engine::Event<>::Token OnceJoined(T* item, void (*handler)(T&))
{
    // The token is known only after Add returns, but the callback needs it to remove itself, so
    // both share it through a pointer. Zero means that the callback has already run, which keeps
    // the handler to a single call.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    engine::Handle<T> self(item);
    *token = item->OnDestroyCallback.Add([self, token, handler] {
        T* it = self.Get();
        if (!it || *token == 0)
            return;
        it->OnDestroyCallback.Remove(*token);
        *token = 0;
        handler(*it);
    });
    return *token;
}
} // namespace

// ---- automaton ----

Automaton::Automaton() { AnimationsOrder = engine::Array<std::string>::New(0); }

void Automaton::SetTimeScale(float scale) { SetTimeScaleOf(Animator.Get(), scale); }

// The end state of the fourth use: the cloak can be picked up and the automaton's own collider is
// off. Called both when that use finishes and when Start restores it.
void Automaton::CoatOut()
{
    SetActive(Wig.Get(), true);
    Enable(GetComponent<engine::Collider2D>(), false);
}

void Automaton::Start()
{
    InteractableObject::Start();
    // Freezes the skeleton until Use sets the scale back to 1.
    SetTimeScale(0.0f);
    // A saved count may exceed the list of animations, for example 5 uses with 4 entries. The
    // index below would then run past the end, so the count falls back to zero.
    if (_timesUsed > 0 && static_cast<size_t>(_timesUsed) > AnimationsOrder.Length())
    {
        engine::Log::Warning(GetGameObject()->Path() + ": no use animation for " + std::to_string(_timesUsed) +
                             " uses; the automaton starts unused");
        _timesUsed = 0;
    }
    if (_timesUsed > 0)
    {
        // The count is one ahead of the index: after 2 uses the pose is the end of entry 1.
        PlayAtEnd(Animator.Get(), 0, AnimationsOrder[static_cast<size_t>(_timesUsed - 1)]);
        if (_timesUsed == 4)
            CoatOut();
    }
    // Must follow the block above, since CoatOut switches the cloak on again even when the player
    // has already taken it.
    if (_coatTaken)
    {
        HideCoat();
        SetActive(Wig.Get(), false);
    }
}

void Automaton::HideCoat()
{
    HideSlot(Animator.Get(), "coat");
    _coatTaken = true;
}

void Automaton::OnUse()
{
    StartRoutine("Use", Use());
    InteractableObject::OnUse();
}

engine::Routine Automaton::Use()
{
    // Taken once at the start, because the routine waits several times and all its steps must
    // refer to the same use. It runs from 0, so the first use plays entry 0 and the sound
    // "object_1_cube" or "object_1_girl".
    const int n = _timesUsed;
    const bool cube = CubeActive();
    if (n <= 3)
        Sound(SoundHelper.Get(), "object_" + std::to_string(n + 1) + (cube ? "_cube" : "_girl"));
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(5.0f, true);
    Call("automat_action", false);
    // The player's movement gets a head start that depends on the form, and only then does the
    // automaton react.
    co_await engine::WaitForSeconds(Wait(cube));
    SetTimeScale(1.0f);
    if (n >= 0 && static_cast<size_t>(n) < AnimationsOrder.Length())
        Play(Animator.Get(), 0, AnimationsOrder[static_cast<size_t>(n)], false);
    if (n == 0)
        Play(Rub.Get(), 0, "trash_1", false);
    // Reads the length of what is on track 0 now, so it has to come after the Play above.
    co_await engine::WaitForSeconds(CurrentLength(Animator.Get(), 0));
    // On the third use the spider runs off. SpiderRun goes on by itself, and this routine waits
    // only 0.4 seconds of it before continuing.
    if (n == 2)
    {
        ClearTrack(Animator.Get(), 0);
        StartRoutine("Spider", SpiderRun());
        co_await engine::WaitForSeconds(0.4);
    }
    // Only the first three uses end with the trash animation; the fourth yields the cloak instead.
    if (n <= 2)
    {
        Call("trash", false);
        co_await engine::WaitForSeconds(CurrentLength(Body(), 0));
    }
    Call("idle", false);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    // Counted last, after all the waits: a use that is cut short doesn't count and would be played
    // again. The fourth use raises the count from 3 to 4 and releases the cloak.
    if (++_timesUsed == 4)
        CoatOut();
}

engine::Routine Automaton::SpiderRun()
{
    engine::SkeletonAnimation* spider = Spider.Get();
    engine::Transform* end = SpiderEndPoint.Get();
    if (!spider || !end)
        co_return;
    spider->GetGameObject()->SetActive(true);
    // The spider drawn as part of the automaton is hidden as the separate skeleton appears,
    // otherwise two would be seen.
    HideSlot(Animator.Get(), "spider");
    Play(spider, 0, "run", true);
    // Both ends of the path are copied before the first wait, so the end point isn't touched again
    // in later frames.
    const engine::Vector3 from = spider->GetGameObject()->GetTransform()->position();
    const engine::Vector3 to = end->position();
    float progress = 0.0f;
    while (progress <= 1.0f)
    {
        // At 0.7 per second the run takes about 1.4 seconds whatever the distance.
        progress += 0.7f * engine::Time::deltaTime();
        // The last step usually overshoots: 0.98 plus 0.7 * 0.05 is 1.015. The limit makes the
        // spider stop exactly at the end point.
        const float k = std::min(progress, 1.0f);
        // The spider may have been destroyed while the routine waited, so the handle is resolved
        // anew in each frame.
        if ((spider = Spider.Get()) == nullptr)
            co_return;
        spider->GetGameObject()->GetTransform()->SetPosition(from + (to - from) * k);
        co_await engine::NextFrame();
    }
    if ((spider = Spider.Get()) != nullptr)
        spider->GetGameObject()->SetActive(false);
}

// ---- cloak ----

void Wig::Start()
{
    InventoryOnFloorObject::Start();
    // The cloak's destruction, not its use, tells the automaton to hide the coat and remember it.
    // The template argument has to be written out, as it can't be deduced from a lambda.
    _destroyToken = OnceJoined<Wig>(this, [](Wig& w) {
        if (Location3::Automaton* a = w.Automaton.Get())
            a->HideCoat();
    });
}

void Wig::OnUse()
{
    Sound(AutoSound.Get(), ByForm("get_coat"));
    InventoryOnFloorObject::OnUse();
}

void VendingMachine::OnUse()
{
    // Compares the count before raising it, so exactly the fourth use brings out the item; later
    // uses no longer match.
    if (Uses++ == 3)
        if (InventoryOnFloorObject* item = Wig.Get())
            item->GetGameObject()->SetActive(true);
    InteractableObject::OnUse();
}

// ---- mannequin ----

void Maneken::Start()
{
    // Has to be found first: the completion handler and the restored state at the end of Start
    // both switch it off.
    _collider = GetComponent<engine::Collider2D>();
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Maneken& m, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                           const std::string prefix = Prefix(e);
                           // Either form's putting-on animation has ended, and only now does the
                           // mannequin count as dressed. With the aquarium at place 3 CheckForFear
                           // takes over and saving stays blocked here; otherwise the block set in
                           // OnDropReached is lifted.
                           if (prefix == "01" || prefix == "02")
                           {
                               m.Wig = true;
                               Enable(m._collider.Get(), false);
                               Play(m.Animator.Get(), 0, "04 - idle with cloak", true);
                               Location3::Aquarium* aqua = m.Aquarium.Get();
                               if (aqua && aqua->PlaceIndex == 3)
                                   aqua->CheckForFear();
                               else
                                   SetBlockSaves(false);
                           }
                           else if (prefix == "03")
                               Play(m.Animator.Get(), 0, m.Wig ? "04 - idle with cloak" : "04 - idle", true);
                       });
    if (HandObjectPlaceLightup* place = Place.Get())
    {
        // The callback holds a handle instead of this, so it does nothing if the mannequin is gone
        // when the place is used.
        engine::Handle<Maneken> self(this);
        place->OnUseAction.Add([self] {
            if (Maneken* m = self.Get())
                m->PutAqua();
        });
    }
    HideSlot(Animator.Get(), "manequin_base");
    InteractableObject::Start();
    if (Wig)
    {
        Enable(_collider.Get(), false);
        Play(Animator.Get(), 0, "04 - idle with cloak", true);
    }
}

bool Maneken::OnDropObject(InventoryObjectRef item)
{
    // Set before the base class handles the drop, and renewed for each item, so one accepted cloak
    // doesn't leave the next object accepted too.
    DropActive = item && item->Key == "Wig";
    return InteractableObject::OnDropObject(item);
}

void Maneken::OnDropReached(InventoryObjectRef item)
{
    if (!item || item->Key != "Wig")
    {
        InteractableObject::OnDropReached(item);
        return;
    }
    // The cloak is destroyed below at once, but Wig becomes true only when the animation ends. A
    // save in between would hold neither, so saving is blocked until the completion handler
    // decides.
    SetBlockSaves(true);
    Call("cloack", true);
    const bool cube = CubeActive();
    Play(Animator.Get(), 0, cube ? "01 - cube put" : "02 - girl put", false);
    Sound(SoundHelper.Get(), cube ? "put_cloak_cube" : "put_cloak_girl");
    item->Destroy();
}

void Maneken::PutAqua()
{
    if (Wig)
        Play(Animator.Get(), 0, "03 - cube put_grab aquarium", false);
}

// ---- guard ----

void Guardian::Start()
{
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Guardian& g, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                           const std::string prefix = Prefix(e);
                           // Brings back the idle sound as well, which Decline had stopped.
                           if (prefix == "02" || prefix == "03")
                           {
                               Play(g.Animator.Get(), 0, "01 - Idle", true);
                               Loop(g.SoundHelper.Get(), "idle", true);
                           }
                           else if (prefix == "04")
                           {
                               // This flag opens the exit in ToWindow3. It is set when the scare
                               // animation has ended, whereas _gone is set as soon as Fear is
                               // called.
                               g.Removed = true;
                               ClearTracks(g.Animator.Get());
                               Enable(g.SlonCollider.Get(), false);
                               SetActive(g.UIToActivateOnCompletionLeft.Get(), true);
                               SetActive(g.UIToActivateOnCompletionRight.Get(), true);
                               if (HintWindowController* hints = HintWindowController::Instance())
                                   hints->NewMessage();
                           }
                       });
    InteractableObject::Start();
    if (!_gone)
    {
        Loop(SoundHelper.Get(), "idle", true);
        return;
    }
    // The guard was already scared off in the loaded game, so the scene is put straight into its
    // final state: guard gone, passage free, both curtains at the end of their opening.
    PlayAtEnd(Animator.Get(), 0, "04 - scary");
    Enable(SlonCollider.Get(), false);
    ToEnd(Play(Gardins1Animator.Get(), 1, "01 - open", false));
    ToEnd(Play(Gardins2Animator.Get(), 1, "01 - open", false));
    Location3::WetTicket* ticket = WetTicket.Get();
    if (!ticket)
        return;
    // WetTicket::Start makes the same test, so the ticket stays hidden whichever of the two starts
    // first.
    if (TicketTaken)
    {
        ticket->GetGameObject()->SetActive(false);
        return;
    }
    SetTimeScaleOf(ticket->Animator.Get(), 1.0f);
    // Enabled directly, because in normal play it is the completed fall that makes the ticket
    // usable.
    Enable(ticket->Collider.Get(), true);
    PlayAtEnd(ticket->Animator.Get(), 0, "02 - scary ticket fall");
}

void Guardian::OnUse() { SetActive(BubbleBig.Get(), true); }

void Guardian::Decline()
{
    // Its prefix "02" matters: the completion handler uses it to return the guard to his idle and
    // its sound.
    Play(Animator.Get(), 0, "02_01 - no entry faster (use this)", false);
    Loop(SoundHelper.Get(), "idle", false);
    Sound(SoundHelper.Get(), "no_entry");
}

void Guardian::Fear()
{
    // Set before the routine begins, so a game loaded from here on shows the finished scene
    // instead of the guard at his post.
    _gone = true;
    StartRoutine("delayFear", delayFear());
}

engine::Routine Guardian::delayFear()
{
    // Input stays blocked for the whole scene, about 4 seconds over the two waits. This routine
    // lifts the block only at its end, so any early exit added in between must lift it as well.
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    co_await engine::WaitForSeconds(1.0);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    Play(Animator.Get(), 0, "04 - scary", false);
    Enable(SlonCollider.Get(), false);
    Loop(SoundHelper.Get(), "idle", false);
    Sound(SoundHelper.Get(), "scary");
    if (Location3::WetTicket* ticket = WetTicket.Get())
    {
        Play(ticket->Animator.Get(), 0, "02 - scary ticket fall", false);
        SetTimeScaleOf(ticket->Animator.Get(), 1.0f);
    }
    // The curtains open at the first event of the guard's animation, whatever its name. The
    // listener then removes itself, and the Active test stops further events from opening them
    // again.
    _curtains.Listen(Animator.Get(), SkeletonListener::Kind::Event, this,
                     [](Guardian& g, engine::TrackEntry*, const engine::SkeletonEvent*) {
                         if (!g._curtains.Active())
                             return;
                         Play(g.Gardins1Animator.Get(), 1, "01 - open", false);
                         Play(g.Gardins2Animator.Get(), 1, "01 - open", false);
                         g._curtains.Remove();
                     });
    co_await engine::WaitForSeconds(3.0);
    if (InputController* input = InputController::Instance())
    {
        input->GlobalBlocked = false;
        input->BlockSaves = false;
    }
    // Comes last, once both blocks are lifted and _gone is set, so that the checkpoint records a
    // playable state.
    Checkpoint();
}

// ---- wet ticket ----

void WetTicket::Start()
{
    // The guardian keeps the flag, not the ticket. A ticket already taken is hidden before the
    // base class starts or any callback is registered.
    if (Location3::Guardian* g = Guardian.Get(); g && g->TicketTaken)
    {
        GetGameObject()->SetActive(false);
        return;
    }
    InventoryOnFloorObject::Start();
    _destroyToken = OnceJoined<WetTicket>(this, [](WetTicket& t) {
        if (Location3::Guardian* g = t.Guardian.Get())
            g->TicketTaken = true;
    });
    _go = GetGameObject();
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](WetTicket& t, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                           const std::string prefix = Prefix(e);
                           // The ticket can be picked up only after it has landed; the end of
                           // either taking animation then removes it from view.
                           if (prefix == "02")
                           {
                               Play(t.Animator.Get(), 0, "01 - idle", true);
                               Enable(t.Collider.Get(), true);
                           }
                           else if (prefix == "03" || prefix == "04")
                           {
                               Enable(t.Collider.Get(), false);
                               SetActive(t._go.Get(), false);
                           }
                       });
}

void WetTicket::OnUse()
{
    const bool cube = CubeActive();
    Play(Animator.Get(), 0, cube ? "04 - cube take ticket" : "03 - girl take ticket", false);
    Sound(SoundHelper.Get(), cube ? "take_cube" : "take_girl");
    InventoryOnFloorObject::OnUse();
}

// ---- the guarded exit ----

void ToWindow3::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    FadeInOut* fader = FadeInOut::Instance();
    // The player isn't sent to the exit while already leaving, during a fade, when the exit has
    // been used or with something in hand.
    if (!p || p->CurrentStateID() == StateID::PlayerOut || CheckUsed() || (fader && fader->InProgress()) ||
        p->ObjectInHands.Get())
        return;
    p->SetTarget(this, false);
}

void ToWindow3::OnUse()
{
    Location3::Guardian* g = Guardian.Get();
    // Without a guardian the exit counts as guarded: the player makes the refused attempt and the
    // base class never gets the use.
    if (g && g->Removed)
    {
        ToWindowMove::OnUse();
        return;
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        Sound(CubeActive() ? p->CubeSoundObject.Get() : p->GirlSoundObject.Get(), "attempt_to_enter");
    Call("attempt_to_enter", true);
    if (g)
        g->Decline();
}

} // namespace InteractableObjects::Location3
