// The form puzzle: the projectors, their dial panels and the locks with the figure.

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/Form.h"
#include "locations/location1_double_prime/FormGame.h"
#include "locations/location1_double_prime/Projector.h"
#include "locations/location1_double_prime/Radio.h"

namespace location1pp
{

// Turns a finger's drag on a dial into an aim, and three equal aims into a broken lock. Form
// measures the pointer's angle around the dial, stores the resulting turn in its Projector and
// reports the matching lock; the Projector adds its own Index, and FormGame compares the three
// entries of _locks. From there the skeleton animations carry the sequence: an event in the
// figure's strike starts the lock's animation, and the ends of strikes and locks are counted
// separately. The Start methods rebuild the picture from the stored fields and attach the
// listeners this sequence depends on.
ENGINE_DEFINE_CLASS(Projector, "Location1__.Projector")
{
    builder.Field("soundHelper", &Projector::soundHelper).DontSave();
    builder.Field("Minigame", &Projector::Minigame).DontSave();
    builder.Field("Animator", &Projector::Animator).DontSave();
    builder.Field("ToActivate", &Projector::ToActivate).DontSave();
    builder.Field("Bone", &Projector::Bone).DontSave();
    builder.Field("FormGame", &Projector::FormGame).DontSave();
    builder.Field("Index", &Projector::Index).DontSave();
    builder.Field("Angle", &Projector::Angle);
    builder.Private("_solved", &Projector::_solved);
    builder.Private("_activate", &Projector::_activate);
    builder.Method("Activate", &Projector::Activate);
}

// The dial's own turn is not registered here. It comes back from the projector's Angle, which
// Projector::Start hands to LoadWithAngle.
ENGINE_DEFINE_CLASS(Form, "Location1__.FormMinigame.Form")
{
    builder.Field("soundHelper", &Form::soundHelper).DontSave();
    builder.Field("BaseTransform", &Form::BaseTransform).DontSave();
    builder.Field("ToRotateTransforms", &Form::ToRotateTransforms).DontSave();
    builder.Field("Projector", &Form::Projector).DontSave();
    builder.Field("CorrectRotation", &Form::CorrectRotation);
    builder.Field("MaxDelta", &Form::MaxDelta);
    builder.Private("_clicked", &Form::_clicked);
    builder.Private("_lastAngle", &Form::_lastAngle);
    builder.Private("_lastMousePosition", &Form::_lastMousePosition).DontSave();
}

// _onLoad stays out of the save because it only counts the lock animations that Start itself
// places during the current load.
ENGINE_DEFINE_CLASS(FormGame, "Location1__.FormGame")
{
    builder.Field("Radio", &FormGame::Radio).DontSave();
    builder.Field("soundHelper", &FormGame::soundHelper).DontSave();
    builder.Field("Projectors", &FormGame::Projectors).DontSave();
    builder.Field("Minigames", &FormGame::Minigames).DontSave();
    builder.Field("TopAnimator", &FormGame::TopAnimator).DontSave();
    builder.Field("LegsAnimator", &FormGame::LegsAnimator).DontSave();
    builder.Field("BodyAnimator", &FormGame::BodyAnimator).DontSave();
    builder.Field("LockAnimator", &FormGame::LockAnimator).DontSave();
    builder.Field("Animations", &FormGame::Animations).DontSave();
    builder.Field("_onLoad", &FormGame::_onLoad).DontSave();
    builder.Field("_locks", &FormGame::_locks);
    builder.Field("_solved", &FormGame::_solved);
    builder.Field("_disabled", &FormGame::_disabled);
    builder.Field("_counter", &FormGame::_counter);
    builder.Field("_breakCounter", &FormGame::_breakCounter);
}

namespace
{

// Also the number of projectors: _locks is indexed by projector and _solved by lock, and both are
// checked against this length.
constexpr int kLocks = 3;

// fmod keeps the sign of its input, so negative angles need one more turn: -90 gives 270, while
// 725 gives 5.
float Wrap360(float z)
{
    z = std::fmod(z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

// Accepts a missing skeleton or bone, so callers can pass on the result of a failed lookup
// unchecked.
void SetBoneRotation(engine::SkeletonAnimation* skeleton, engine::Bone* bone, float degrees)
{
    if (skeleton && bone)
        bone->rotation = degrees;
}

} // namespace

// ---- Projector ----

void Projector::Light(float alpha)
{
    // Alpha 0 hides the sprites but leaves their renderers enabled, and the colour is reset to
    // white, so a tint set elsewhere is lost.
    for (size_t i = 0; i < ToActivate.Length(); ++i)
        if (engine::SpriteRenderer* r = ToActivate[i].Get())
        {
            r->SetEnabled(true);
            r->SetColor({1.0f, 1.0f, 1.0f, alpha});
        }
}

void Projector::Start()
{
    InteractableObject::Start();
    if (_activate)
    {
        Anim(Animator.Get(), 0, "Idle on", true);
        Sfx(soundHelper.Get(), "Idle on");
        Light(1.0f);
    }
    else
    {
        // Activate only starts "Turn on"; this listener moves the projector on to its lit loop. It
        // must be attached before Activate is called, and it returns false for other animations so
        // that it keeps waiting.
        OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
            if (e->AnimationName() != "Turn on")
                return false;
            Anim(Animator.Get(), 0, "Idle on", true);
            return true;
        });
        Anim(Animator.Get(), 0, "Idle off", true);
    }
    if (_solved)
        Active = Usable = false;
    engine::SkeletonAnimation* skeleton = Animator.Get();
    // Bone holds the name of a slot, and the bone that slot hangs on is the one turned. The dial's
    // panel is then set to the same angle so that both agree before the first drag.
    engine::Slot* slot = skeleton && skeleton->GetSkeleton() ? skeleton->GetSkeleton()->FindSlot(Bone) : nullptr;
    SetBoneRotation(skeleton, slot ? &slot->GetBone() : nullptr, Angle);
    if (Form* dial = Minigame.Get())
        dial->LoadWithAngle(Angle);
}

void Projector::Activate()
{
    _activate = true;
    Active = true;
    Anim(Animator.Get(), 0, "Turn on", false);
    Sfx(soundHelper.Get(), "Turn on");
    // Starts from fully transparent, otherwise sprites left at another alpha would flash before
    // the fade's first step.
    Light(0.0f);
    StartRoutine("light", FadeIn());
}

engine::Routine Projector::FadeIn()
{
    float progress = 0.0f;
    while (progress < 1.0f)
    {
        // Five units per second make the fade last about a fifth of a second. The last step can
        // overshoot, for example from 0.95 to 1.03, so the alpha is capped at 1.
        progress += 5.0f * engine::Time::deltaTime();
        Light(std::min(progress, 1.0f));
        co_await engine::NextFrame();
    }
}

void Projector::OnUse()
{
    // The dial sits inside its panel, so the parent is what gets switched on. Without a parent no
    // panel opens, but the base class still handles the use.
    if (Form* dial = Minigame.Get())
        if (engine::Transform* panel = dial->GetTransform()->parent())
            panel->GetGameObject()->SetActive(true);
    InteractableObject::OnUse();
}

void Projector::SetSolved(int lockIndex)
{
    if (location1pp::FormGame* game = FormGame.Get())
        game->SetSolved(lockIndex, Index);
}

// ---- Form ----

void Form::OnEnable() { SetPanelLocks(true); }

void Form::OnDisable()
{
    // A panel can close while the finger is still down. Clearing the press and the loop here keeps
    // the dial from following the pointer as soon as the panel is opened again.
    _clicked = false;
    SfxLoop(soundHelper.Get(), "spin_loop", false);
    SetPanelLocks(false);
}

float Form::PointerAngle(const engine::Vector3& world) const
{
    // The angle is measured from straight up around the dial's centre and is signed, so it jumps
    // between 180 and -180 at the bottom. Follow copes with that jump.
    const engine::Vector3 centre = BaseTransform ? BaseTransform->position() : GetTransform()->position();
    return engine::Vector2::SignedAngle({0.0f, 1.0f}, {world.x - centre.x, world.y - centre.y});
}

void Form::OnPointerDown(engine::PointerEventData&)
{
    Press(Utils::GetPointerPositionDueToCamera(engine::Camera::main()));
}

void Form::Press(const engine::Vector3& world)
{
    _lastMousePosition = world;
    // Only the angle at the press is remembered, so the dial keeps its turn when touched and moves
    // by later differences instead of jumping to the finger.
    _lastAngle = PointerAngle(world);
    _clicked = true;
}

void Form::OnPointerUp(engine::PointerEventData&)
{
    _clicked = false;
    SfxLoop(soundHelper.Get(), "spin_loop", false);
}

void Form::Update()
{
    // Nothing else closes a dial panel, and an open one blocks the other projectors.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    {
        if (engine::Transform* panel = GetTransform()->parent())
            panel->GetGameObject()->SetActive(false);
        else
            GetGameObject()->SetActive(false);
        return;
    }
    if (_clicked)
        Follow(Utils::GetPointerPositionDueToCamera(engine::Camera::main()));
}

void Form::SetDial(float z)
{
    if (engine::Transform* dial = BaseTransform.Get())
        dial->SetLocalEulerAngles({0.0f, 0.0f, z});
    // Runs after the dial itself is turned, because the other parts copy its local rotation. Only
    // without a dial do they get the angle directly.
    for (size_t i = 0; i < ToRotateTransforms.Length(); ++i)
        if (engine::Transform* t = ToRotateTransforms[i].Get())
            t->SetLocalRotation(BaseTransform ? BaseTransform->localRotation() : engine::Quaternion::Euler({0, 0, z}));
    location1pp::Projector* projector = Projector.Get();
    engine::SkeletonAnimation* skeleton = projector ? projector->Animator.Get() : nullptr;
    SetBoneRotation(skeleton, skeleton ? skeleton->FindBone("circle_rotate") : nullptr, Wrap360(z));
}

void Form::Follow(const engine::Vector3& world)
{
    _lastMousePosition = world;
    const float a = PointerAngle(world);
    // The loop sounds only while the angle changes, so a finger held still on the dial silences
    // it.
    SfxLoop(soundHelper.Get(), "spin_loop", std::fabs(_lastAngle - a) > 0.01f);
    const float current = BaseTransform ? BaseTransform->localEulerAngles().z : 0.0f;
    // Adds the pointer's change of angle to the current turn. Crossing the bottom from 170 to -170
    // gives a difference of -340; a dial at 30 goes to -310, which is the same as 50, the expected
    // 20 degrees further.
    SetDial(a - _lastAngle + current);
    _lastAngle = a;
    const float z = Wrap360(BaseTransform ? BaseTransform->localEulerAngles().z : 0.0f);
    if (location1pp::Projector* projector = Projector.Get())
    {
        // Angle is stored before the aim is reported, and the report comes last because a
        // completed aim closes panels, possibly this one, while this call is still running.
        projector->Angle = z;
        projector->SetSolved(LockFor(z));
    }
}

int Form::LockFor(float angle) const
{
    // The tolerance counts on both sides and includes its limit: with a correct angle of 90 and
    // MaxDelta 5, both 85 and 95 match. If two ranges overlap, the lower index wins.
    for (size_t k = 0; k < CorrectRotation.Length() && k < kLocks; ++k)
        if (std::fabs(angle - CorrectRotation[k]) <= MaxDelta)
            return static_cast<int>(k);
    return -1;
}

// Sets only what is seen. It neither writes the projector's Angle nor reports an aim, so loading
// cannot break a lock.
void Form::LoadWithAngle(float angle) { SetDial(angle); }

// ---- FormGame ----

const char* FormGame::LockAnimation(int lock)
{
    return lock == 0 ? "lock_left" : lock == 1 ? "lock_right" : "lock_top";
}

void FormGame::Awake()
{
    // Kept for Start, which falls back to these when a restored array has the wrong length.
    _sceneLocks = _locks;
    _sceneSolved = _solved;
}

void FormGame::Start()
{
    // Logs a wrong length and reports it to the caller. Null arrays never get here; they are
    // accepted and filled later by EnsureArrays.
    auto checkLength = [this](const char* field, size_t had, bool wrong) {
        if (wrong)
            LogBadArray(*this, field, had, kLocks);
        return wrong;
    };
    if (!_locks.IsNull() && checkLength("_locks", _locks.Length(), _locks.Length() != kLocks))
        _locks = _sceneLocks;
    if (!_solved.IsNull() && checkLength("_solved", _solved.Length(), _solved.Length() != kLocks))
        _solved = _sceneSolved;

    // Counted afresh from _solved, so a stored counter cannot disagree with the locks. With locks
    // 0 and 2 solved, _counter and _onLoad each rise by 2, and tracks 1 and 3 are put at the end
    // of their animations.
    _counter = 0;
    if (!_solved.IsNull() && _solved.Length() == kLocks)
    {
        for (int k = 0; k < kLocks; ++k)
            if (_solved[static_cast<size_t>(k)])
            {
                ++_onLoad;
                ++_counter;
                AnimAtEnd(LockAnimator.Get(), k + 1, LockAnimation(k));
            }
        if (_counter == kLocks)
            ShowOwner(LockAnimator, false);
    }
    // A figure that has switched itself off has no locks left to strike, so none of the listeners
    // below are attached.
    if (_disabled)
    {
        Figure("deactivated idle", true);
        return;
    }
    // The lock gives way at the event inside the strike, not at its start. Each lock has its own
    // track, index plus one as in the loading loop above, so a broken lock keeps its pose while
    // another one breaks.
    OnEventUntil(TopAnimator.Get(), this, [this](engine::TrackEntry* e, const engine::SkeletonEvent&) {
        const std::string& name = e->AnimationName();
        if (Contains(name, "left"))
            Anim(LockAnimator.Get(), 1, "lock_left", false);
        else if (Contains(name, "right"))
            Anim(LockAnimator.Get(), 2, "lock_right", false);
        else if (Contains(name, "top"))
            Anim(LockAnimator.Get(), 3, "lock_top", false);
        return false;
    });
    OnCompleteUntil(TopAnimator.Get(), this, [this](engine::TrackEntry* e) {
        OnTopComplete(e);
        return false;
    });
    OnCompleteUntil(LockAnimator.Get(), this, [this](engine::TrackEntry* e) { return OnLockComplete(e); });
    Anim(LockAnimator.Get(), 0, "idle", true);
    Anim(TopAnimator.Get(), 0, "idle2", true);
    Anim(LegsAnimator.Get(), 0, "idle2", true);
}

void FormGame::Figure(const std::string& name, bool loop)
{
    for (engine::SkeletonAnimation* part : {TopAnimator.Get(), LegsAnimator.Get(), BodyAnimator.Get()})
        Anim(part, 0, name, loop);
}

void FormGame::EnsureArrays()
{
    // Unset aims must be -1, because 0 is a real lock and three zeros would count as a shared aim.
    if (_locks.IsNull() || _locks.Length() != kLocks)
        _locks = engine::Array<int>::Of({-1, -1, -1});
    if (_solved.IsNull() || _solved.Length() != kLocks)
        _solved = engine::Array<bool>::Of({false, false, false});
}

void FormGame::SetSolved(int lockIndex, int index)
{
    EnsureArrays();
    if (index < 0 || index >= kLocks)
        return;
    // Stored even when it is -1, so a projector turned away from a lock stops counting. With {1,
    // 1, -1}, an aim of 1 from projector 2 completes lock 1.
    _locks[static_cast<size_t>(index)] = lockIndex;
    if (_locks[0] < 0 || _locks[0] != _locks[1] || _locks[1] != _locks[2] || lockIndex < 0 || lockIndex >= kLocks ||
        _solved[static_cast<size_t>(lockIndex)])
        return;
    // Marked before the strike starts: the dial reports on every frame of a drag, and a second
    // report of the same aim must not strike again.
    _solved[static_cast<size_t>(lockIndex)] = true;
    Break(lockIndex);
    for (size_t i = 0; i < Minigames.Length(); ++i)
        Show(Minigames[i].Get(), false);
}

void FormGame::Break(int lock)
{
    // Saving and input stay blocked during the strike, so no save can catch a lock marked as
    // solved whose animation is still running. OnLockComplete lifts both blocks after the first
    // and second lock.
    SetBlockSaves(true);
    SetGlobalBlocked(true);
    const std::string name = lock < static_cast<int>(Animations.Length()) ? Animations[static_cast<size_t>(lock)] : "";
    Figure(name, false);
    Sfx(soundHelper.Get(), lock == 2 ? "lock_top" : "lock_left");
}

bool FormGame::OnLockComplete(engine::TrackEntry* entry)
{
    // Track 0 carries the idle loop, whose ends say nothing about a lock.
    if (entry->TrackIndex() == 0)
        return false;
    // Uses up one completion for each lock that Start placed at its end; those are already in
    // _counter and would otherwise be counted twice.
    if (_onLoad > 0)
    {
        --_onLoad;
        return false;
    }
    if (++_counter < kLocks)
    {
        SetBlockSaves(false);
        SetGlobalBlocked(false);
        Checkpoint();
        return false;
    }
    // Attached before "break_glass" starts so that its event cannot be missed. The projectors stay
    // clickable until that event, when the amplifier comes free.
    OnEventUntil(LockAnimator.Get(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent&) {
        for (size_t i = 0; i < Projectors.Length(); ++i)
            if (Projector* p = Projectors[i].Get())
                if (engine::Collider2D* c = p->GetGameObject()->GetComponent<engine::Collider2D>())
                    c->SetEnabled(false);
        if (location1pp::Radio* amp = Radio.Get())
            amp->Free();
        return true;
    });
    Anim(LockAnimator.Get(), 4, "break_glass", false, 0.0f);
    Sfx(soundHelper.Get(), "break_glass");
    if (location1pp::Radio* amp = Radio.Get())
        amp->SetFree();
    // Ends the counting, so the end of "break_glass" on track 4 is not taken for a fourth lock.
    return true;
}

void FormGame::OnTopComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "deactivated")
    {
        Figure("deactivated idle", true);
        _disabled = true;
        Sfx(soundHelper.Get(), "deactivated idle");
        return;
    }
    // Strikes are recognised by name, so every entry in Animations must contain "lock" as well as
    // the side that the event listener looks for.
    if (!Contains(name, "lock"))
        return;
    if (++_breakCounter < kLocks)
    {
        Anim(TopAnimator.Get(), 0, "idle2", true);
        Anim(LegsAnimator.Get(), 0, "idle2", true);
        return;
    }
    Figure("deactivated", false);
    // Already set when the switching off begins, so a save made during that animation loads
    // straight into the resting pose.
    _disabled = true;
    Sfx(soundHelper.Get(), "deactivated");
}

} // namespace location1pp
