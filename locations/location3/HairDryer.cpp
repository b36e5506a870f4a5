// The hair-dryer minigame: the dryer, its panel and knobs, and the wet animal.

#include "locations/location3/HairDryer.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/HairDryerButton.h"
#include "locations/location3/HairDryerMinigame.h"
#include "locations/location3/TicketsCounter.h"
#include "locations/location3/WetAnimal.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(HairDryer, "InteractableObjects.Location3.HairDryer")
{
    builder.Field("HairDryerMinigame", &HairDryer::HairDryerMinigame).DontSave();
    builder.Field("WetAnimal", &HairDryer::WetAnimal).DontSave();
    builder.Field("Animator", &HairDryer::Animator).DontSave();
    builder.Field("EffectAnimator", &HairDryer::EffectAnimator).DontSave();
    builder.Field("ToDisable", &HairDryer::ToDisable).DontSave();
    builder.Field("SoundHelper", &HairDryer::SoundHelper).DontSave();
    builder.Private("_waitForInEnds", &HairDryer::_waitForInEnds).DontSave();
    builder.Private("_lastState", &HairDryer::_lastState);
    builder.Private("_lastForce", &HairDryer::_lastForce);
    builder.Private("_solved", &HairDryer::_solved);
    builder.Field("ForceAngle", &HairDryer::ForceAngle);
    builder.Field("TempAngle", &HairDryer::TempAngle);
}

ENGINE_DEFINE_CLASS(HairDryerMinigame, "InteractableObjects.Location3.HairDryerMinigame")
{
    builder.Field("AnimationTime", &HairDryerMinigame::AnimationTime);
    builder.Field("Curve", &HairDryerMinigame::Curve);
    builder.Field("Base", &HairDryerMinigame::Base);
    builder.Field("Offset", &HairDryerMinigame::Offset);
    builder.Field("Moving", &HairDryerMinigame::Moving);
    builder.Field("HairDryerButton1", &HairDryerMinigame::HairDryerButton1);
    builder.Field("HairDryerButton2", &HairDryerMinigame::HairDryerButton2);
    builder.Field("HairDryer", &HairDryerMinigame::HairDryer);
    builder.Field("SoundHelper", &HairDryerMinigame::SoundHelper).DontSave();
}

ENGINE_DEFINE_CLASS(HairDryerButton, "InteractableObjects.Location3.HairDryerButton")
{
    builder.Field("Current", &HairDryerButton::Current);
    builder.Field("Intervals", &HairDryerButton::Intervals);
    builder.Field("HairDryer", &HairDryerButton::HairDryer);
    builder.Field("Temp", &HairDryerButton::Temp);
}

ENGINE_DEFINE_CLASS(WetAnimal, "InteractableObjects.Location3.WetAnimal")
{
    builder.Field("Animator", &WetAnimal::Animator).DontSave();
    builder.Field("ToAdd", &WetAnimal::ToAdd).DontSave();
    builder.Field("TicketsCounter", &WetAnimal::TicketsCounter).DontSave();
    builder.Field("SoundHelper", &WetAnimal::SoundHelper).DontSave();
    builder.Private("_dried", &WetAnimal::_dried);
    builder.Private("_gotTicket", &WetAnimal::_gotTicket);
}

namespace
{
struct TemperatureLook
{
    const char* loop;
    const char* in;
    const char* out;
    const char* sound;
};
// Indexed by the temperature knob's position, so the order is fixed: 0 cold, 1 neutral, 2 hot.
constexpr TemperatureLook kLooks[] = {{"02 - loop cold", "02 - loop in cold", "02 - loop out cold", "loop_cold"},
                                      {"01 - loop neutral", "01 - loop in neutral", "01 - loop out neutral", "loop_neutral"},
                                      {"03 - loop hot", "03 - loop in hot", "03 - loop out hot", "loop_hot"}};

const TemperatureLook* LookOf(int t) { return t >= 0 && t <= 2 ? &kLooks[t] : nullptr; }

// OnEnable raises the shared flag, and both SlideOut and OnDisable lower it, so a panel
// deactivated without sliding out still gives input back.
void SetBlocked(bool on)
{
    if (InputController* input = InputController::Instance())
        input->Blocked = on;
}
} // namespace

// ---- dryer ----

HairDryer::HairDryer() { ToDisable = engine::Array<engine::Handle<engine::Collider2D>>::New(0); }

// The knob itself is read first; the saved _lastState stands in when the panel or its knob isn't
// set.
int HairDryer::Temperature() const
{
    const Location3::HairDryerMinigame* m = HairDryerMinigame.Get();
    const HairDryerButton* b = m ? m->HairDryerButton1.Get() : nullptr;
    return b ? b->Current : _lastState;
}

int HairDryer::Force() const
{
    const Location3::HairDryerMinigame* m = HairDryerMinigame.Get();
    const HairDryerButton* b = m ? m->HairDryerButton2.Get() : nullptr;
    return b ? b->Current : _lastForce;
}

void HairDryer::PlayBoth(const char* animation, bool loop)
{
    Play(Animator.Get(), 0, animation, loop, 0.5f);
    Play(EffectAnimator.Get(), 0, animation, loop, 0.5f);
}

void HairDryer::DisableColliders()
{
    for (size_t i = 0; i < ToDisable.Length(); ++i)
        Enable(ToDisable[i].Get(), false);
}

void HairDryer::Start()
{
    InteractableObject::Start();
    // Looping animations complete again and again, so _waitForInEnds lets through just the
    // completion that follows SwitchOn. The loop for the current temperature then replaces the
    // lead-in, and the stream gets its strength.
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](HairDryer& d, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           if (!d._waitForInEnds)
                               return;
                           d._waitForInEnds = false;
                           d.LoopLook(false);
                           d.EffectStrength();
                       });
    if (Location3::HairDryerMinigame* m = HairDryerMinigame.Get())
    {
        // Current is written directly and SetAngle doesn't compare positions, so restoring the
        // knobs raises no OnChange. SetAngle ignores angles outside 138 to 224, so a ForceAngle
        // still at 0 leaves the knob as the scene has it.
        if (HairDryerButton* force = m->HairDryerButton2.Get())
        {
            force->Current = _lastForce;
            force->SetAngle(ForceAngle);
        }
        if (HairDryerButton* temp = m->HairDryerButton1.Get())
        {
            temp->Current = _lastState;
            temp->SetAngle(TempAngle);
        }
    }
    // Once solved, the dryer runs hot from the start. LoopLook is skipped, since it would send the
    // dried animal back to its idle or cold animation.
    if (_solved)
    {
        DisableColliders();
        PlayBoth("03 - loop hot", true);
        Loop(SoundHelper.Get(), "loop_hot", true);
        return;
    }
    // LoopLook(true) starts the loop even at force 0. SetForce then plays the way out at 0, or
    // else just sets the stream's strength, because _lastForce already equals the knob.
    LoopLook(true);
    SetForce();
}

// With start set, the look comes from the saved state and the force check is passed over;
// otherwise a dryer at force 0 keeps still. The animal hears of the temperature either way, even
// with the air off.
void HairDryer::LoopLook(bool start)
{
    if (Location3::WetAnimal* animal = WetAnimal.Get())
        animal->CheckoutTemp(Temperature());
    if (!start && Force() == 0)
        return;
    const TemperatureLook* look = LookOf(start ? _lastState : Temperature());
    if (!look)
        return;
    PlayBoth(look->loop, true);
    for (const TemperatureLook& other : kLooks)
        Loop(SoundHelper.Get(), other.sound, &other == look);
}

void HairDryer::SetTemp()
{
    LoopLook(false);
    _lastState = Temperature();
}

// SwitchOn tells a start from a change of strength by the previous force, so _lastForce has to be
// written last. From 0 to 1 the lead-in plays and is awaited; from 1 to 2 just the stream's
// opacity goes from 0.5 to 1.
void HairDryer::SetForce()
{
    const int force = Force();
    if (force == 1 || force == 2)
        SwitchOn();
    else if (force == 0)
    {
        // Without this, the end of the way-out animation would be taken for the end of the
        // lead-in.
        _waitForInEnds = false;
        SwitchOff();
    }
    _lastForce = force;
}

void HairDryer::SwitchOn()
{
    if (_lastForce != 0)
    {
        EffectStrength();
        return;
    }
    if (const TemperatureLook* look = LookOf(Temperature()))
        PlayBoth(look->in, false);
    _waitForInEnds = true;
}

void HairDryer::SwitchOff()
{
    if (const TemperatureLook* look = LookOf(Temperature()))
    {
        PlayBoth(look->out, false);
        Loop(SoundHelper.Get(), look->sound, false);
    }
}

// Shows the force as the alpha of the effect skeleton: 1 at force 2, 0.5 at force 1. Force 0
// leaves the colour alone.
void HairDryer::EffectStrength()
{
    engine::SkeletonAnimation* effect = EffectAnimator.Get();
    if (!effect || !effect->GetSkeleton())
        return;
    const int force = Force();
    if (force == 2)
        effect->GetSkeleton()->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    else if (force == 1)
        effect->GetSkeleton()->color = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
}

// The panel doesn't open at once: the player's "modal_in" pose plays first, and its completion
// activates the panel, which slides in from OnEnable. The listener stays until "modal_out"
// completes, Exit removes it for the cube, or the panel calls DropPlayerHandler.
void HairDryer::OnUse()
{
    _player.Listen(Body(), SkeletonListener::Kind::Complete, this,
                   [](HairDryer& d, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                       if (!e || !d._player.Active())
                           return;
                       if (e->AnimationName() == CharacterUtils::GetValueFromDictionary("modal_in"))
                       {
                           if (Location3::HairDryerMinigame* m = d.HairDryerMinigame.Get())
                               m->GetGameObject()->SetActive(true);
                       }
                       else if (e->AnimationName() == CharacterUtils::GetValueFromDictionary("modal_out"))
                           d._player.Remove();
                   });
    Call("modal_in", true);
    Sound(SoundHelper.Get(), CubeActive() ? "open_modal_cube" : "open_modal_girl");
}

// Runs at the end of the panel's slide out. For the cube no closing pose is called, so no
// completion would come to remove the listener; it goes here instead.
void HairDryer::Exit()
{
    if (CubeActive())
        _player.Remove();
    else
        Call("modal_out", true);
}

void HairDryer::MinigameSolved()
{
    _solved = true;
    DisableColliders();
    if (Location3::WetAnimal* animal = WetAnimal.Get())
        animal->Dry();
    Usable = false;
}

// ---- panel ----

void HairDryerMinigame::Awake()
{
    // OnEnable calls this again at each opening. Without the flag every opening would add another
    // pair of handlers, and one turn of a knob would switch the dryer several times.
    if (_setUp)
        return;
    _setUp = true;
    engine::Handle<HairDryerMinigame> self(this);
    if (HairDryerButton* temp = HairDryerButton1.Get())
        temp->OnChange.Add([self] {
            if (HairDryerMinigame* m = self.Get())
                m->OnChange(true);
        });
    if (HairDryerButton* force = HairDryerButton2.Get())
        force->OnChange.Add([self] {
            if (HairDryerMinigame* m = self.Get())
                m->OnChange(false);
        });
}

// The dryer is updated before the check for the solution, so its look and saved positions are
// already hot and strong when MinigameSolved runs. Solved means both knobs at 2.
void HairDryerMinigame::OnChange(bool temperature)
{
    Sound(SoundHelper.Get(), "dryer_switch");
    Location3::HairDryer* dryer = HairDryer.Get();
    if (dryer)
    {
        if (temperature)
            dryer->SetTemp();
        else
            dryer->SetForce();
    }
    HairDryerButton* temp = HairDryerButton1.Get();
    HairDryerButton* force = HairDryerButton2.Get();
    if (!temp || !force || temp->Current != 2 || force->Current != 2)
        return;
    // Ends a drag still in progress, so a held finger doesn't turn the knob away from the solution
    // while the panel slides out.
    temp->Block();
    force->Block();
    if (dryer)
        dryer->MinigameSolved();
    Exit();
}

void HairDryerMinigame::OnEnable()
{
    // Late scene data: the knobs may be set after the panel woke.
    Awake();
    StartRoutine("Slide", SlideIn());
    SetBlocked(true);
}

void HairDryerMinigame::OnDisable() { SetBlocked(false); }

void HairDryerMinigame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Hide();
}

// Closes the panel without the dryer's Exit, so no closing pose plays. A slide under way isn't
// interrupted; the call is dropped.
void HairDryerMinigame::Hide()
{
    if (Moving)
        return;
    // Closed without the closing gesture: the dryer's pose handler would reopen the panel at the
    // next "modal_in" anywhere.
    if (Location3::HairDryer* dryer = HairDryer.Get())
        dryer->DropPlayerHandler();
    StartRoutine("Slide", SlideOut(false));
}

void HairDryerMinigame::Exit()
{
    if (Moving)
        return;
    StartRoutine("Slide", SlideOut(true));
}

// Takes the base's current position as the goal, so the base must be at rest when the panel opens;
// SlideOut puts it back for this reason. The handle is read again after each wait, because the
// transform may be gone by then.
engine::Routine HairDryerMinigame::SlideIn()
{
    Sound(SoundHelper.Get(), "dryer_appear");
    Moving = true;
    engine::Transform* base = Base.Get();
    if (!base)
    {
        Moving = false;
        co_return;
    }
    _rest = base->localPosition();
    // Hidden until the end of the frame, so the panel isn't seen at its resting place before it
    // jumps to the start of the slide.
    base->GetGameObject()->SetActive(false);
    co_await engine::WaitForEndOfFrame();
    const engine::Vector3 right{1.0f, 0.0f, 0.0f};
    if ((base = Base.Get()) == nullptr)
        co_return;
    base->GetGameObject()->SetActive(true);
    base->SetLocalPosition(_rest + right * Offset);
    for (float t = 0.0f; t < AnimationTime;)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        if ((base = Base.Get()) == nullptr)
            co_return;
        // The curve's value is the share of Offset applied: at 0.5 with an Offset of 10 the base
        // stands 5 to the right of rest.
        base->SetLocalPosition(_rest + right * (Offset * Curve.Evaluate(t / AnimationTime)));
    }
    base->SetLocalPosition(_rest);
    Moving = false;
}

// Reads the slide's curve backwards: 0.1 s into a 0.5 s slide it is taken at 0.8. Without a base
// the loop is skipped, but the closing steps after it still run.
engine::Routine HairDryerMinigame::SlideOut(bool exit)
{
    Moving = true;
    engine::Transform* base = Base.Get();
    const engine::Vector3 rest = base ? base->localPosition() : engine::Vector3{};
    const engine::Vector3 right{1.0f, 0.0f, 0.0f};
    for (float t = 0.0f; base && t < AnimationTime;)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        if ((base = Base.Get()) == nullptr)
            break;
        base->SetLocalPosition(rest + right * (Offset * Curve.Evaluate(1.0f - t / AnimationTime)));
    }
    if ((base = Base.Get()) != nullptr)
        base->SetLocalPosition(rest);
    SetBlocked(false);
    Moving = false;
    if (exit)
        if (Location3::HairDryer* dryer = HairDryer.Get())
            dryer->Exit();
    // Deactivation comes last, after input, Moving and the dryer's Exit are settled, since it
    // switches off the very object that runs this routine.
    GetGameObject()->SetActive(false);
}

// ---- knobs ----

HairDryerButton::HairDryerButton() { Intervals = engine::Array<int>::New(4); }

void HairDryerButton::Awake() { _transform = GetGameObject()->GetTransform(); }

float HairDryerButton::Angle() const
{
    const engine::Transform* t = _transform.Get();
    return t ? t->localEulerAngles().z : 0.0f;
}

void HairDryerButton::SetAngleRaw(float angle)
{
    if (engine::Transform* t = _transform.Get())
        t->SetLocalRotation(engine::Quaternion::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));
}

void HairDryerButton::SetAngle(float angle)
{
    if (angle >= kMinAngle && angle <= kMaxAngle)
        SetAngleRaw(angle);
}

// Each interval leaves out its lower end and includes its upper one, and whatever falls in neither
// is position 2. With Intervals 200, 224, 160, 200, for example, 210 gives 0, 200 gives 1 and 150
// gives 2.
int HairDryerButton::PositionFor(float angle) const
{
    if (Intervals.Length() < 4)
        return 2;
    if (static_cast<float>(Intervals[0]) < angle && angle <= static_cast<float>(Intervals[1]))
        return 0;
    if (static_cast<float>(Intervals[2]) < angle && angle <= static_cast<float>(Intervals[3]))
        return 1;
    return 2;
}

void HairDryerButton::CheckPosition()
{
    const int p = PositionFor(Angle());
    if (p == Current)
        return;
    // Set before the event, because the dryer reads Current through Temperature and Force while
    // handling it.
    Current = p;
    OnChange.Invoke();
}

engine::Vector2 HairDryerButton::FingerVector() const
{
    const engine::Vector3 touch = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    const engine::Transform* t = _transform.Get();
    const engine::Vector3 knob = t ? t->position() : engine::Vector3{};
    return {knob.x - touch.x, knob.y - touch.y};
}

void HairDryerButton::OnPointerDown(engine::PointerEventData&)
{
    // Without a fresh start vector the first Update would turn the knob by the whole angle since
    // the previous drag.
    _last = FingerVector();
    _dragging = true;
}

void HairDryerButton::OnPointerUp(engine::PointerEventData&) { _dragging = false; }

// A step that would leave the range is dropped whole, not clamped: from 220 a turn by 6 would give
// 226, so the knob stays at 220. An accepted angle also goes to the dryer, which restores it in
// Start.
void HairDryerButton::TurnBy(float degrees)
{
    const float a = Angle() + degrees;
    if (a >= kMinAngle && a <= kMaxAngle)
    {
        if (Location3::HairDryer* dryer = HairDryer.Get())
            (Temp ? dryer->TempAngle : dryer->ForceAngle) = a;
        SetAngleRaw(a);
    }
    CheckPosition();
}

void HairDryerButton::Update()
{
    if (!_dragging)
        return;
    const engine::Vector2 now = FingerVector();
    const float d = engine::Vector2::SignedAngle(_last, now);
    _last = now;
    TurnBy(d);
}

// Jumps the knob to a preset angle, from 221 down to 138 for index 0 to 2. Another index turns
// nothing but still checks the position.
void HairDryerButton::FastChangeLeft(int index)
{
    static const float angles[] = {221.0f, 178.0f, 138.0f};
    if (index >= 0 && index <= 2)
        SetAngleRaw(angles[index]);
    CheckPosition();
}

// Mirrors FastChangeLeft: the same angles in reverse, so index 0 is 138 here.
void HairDryerButton::FastChangeRight(int index)
{
    static const float angles[] = {138.0f, 178.0f, 221.0f};
    if (index >= 0 && index <= 2)
        SetAngleRaw(angles[index]);
    CheckPosition();
}

// ---- wet animal ----

void WetAnimal::Start()
{
    InteractableObject::Start();
    _starts.Listen(Animator.Get(), SkeletonListener::Kind::Start, this,
                   [](WetAnimal&, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                       if (e)
                           engine::Log::Info(" START : " + e->AnimationName());
                   });
    // Puts the animal at the end of the drying animation instead of playing it again.
    if (_dried)
        PlayAtEnd(Animator.Get(), 0, "06 - warm 2", 0.0f);
    if (_gotTicket)
        Enable(GetComponent<engine::Collider2D>(), false);
}

void WetAnimal::CheckoutTemp(int position)
{
    if (position == 1 || position == 2)
        Play(Animator.Get(), 0, "01 - idle", true, 0.4f);
    else if (position == 0)
        Play(Animator.Get(), 0, "02 - cold", true, 0.4f);
}

// Plays the drying on track 1, over the loop on track 0. Completions of that loop reach the same
// listener, hence the check of the name.
void WetAnimal::Dry()
{
    _dried = true;
    Play(Animator.Get(), 1, "06 - warm 2", false, 0.5f);
    _warm.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                 [](WetAnimal& a, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                     if (!e || e->AnimationName() != "06 - warm 2" || !a._warm.Active())
                         return;
                     a._warm.Remove();
                     ClearTracks(a.Animator.Get());
                 });
    Sound(SoundHelper.Get(), "warm2");
}

// DropActive is worked out before the base class handles the drop. It is set just for the wet
// ticket on a dried animal; a null item gives false.
bool WetAnimal::OnDropObject(InventoryObjectRef item)
{
    DropActive = item && item->Key == "Ticket_wet" && _dried;
    return InteractableObject::OnDropObject(item);
}

// Trades the wet ticket for ToAdd when the "ticket_dry" pose ends. Saves are blocked in between,
// because the wet ticket is already destroyed and the new one not yet added; a save then would
// lose both.
void WetAnimal::OnDropReached(InventoryObjectRef item)
{
    if (!_dried)
        return;
    if (InputController* input = InputController::Instance())
        input->BlockSaves = true;
    Call("ticket_dry", true);
    Sound(SoundHelper.Get(), CubeActive() ? "dry_ticket_cube" : "dry_ticket_girl");
    _player.Listen(Body(), SkeletonListener::Kind::Complete, this,
                   [](WetAnimal& a, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                       if (!e || !a._player.Active() ||
                           e->AnimationName() != CharacterUtils::GetValueFromDictionary("ticket_dry"))
                           return;
                       a._gotTicket = true;
                       Enable(a.GetComponent<engine::Collider2D>(), false);
                       a._player.Remove();
                       PlayerCharacter* p = PlayerCharacter::Instance();
                       if (p && p->PlayerInventory && a.ToAdd)
                           p->PlayerInventory->AddObjectToInventory(a.ToAdd, false);
                       if (Location3::TicketsCounter* counter = a.TicketsCounter.Get())
                           counter->AddTicket();
                       // Saves open again only after the inventory and the counter are updated, so
                       // Checkpoint comes with the trade finished.
                       if (InputController* input = InputController::Instance())
                           input->BlockSaves = false;
                       Checkpoint();
                   });
    if (item)
        item->Destroy();
    InteractableObject::OnDropReached(item);
}

} // namespace InteractableObjects::Location3
