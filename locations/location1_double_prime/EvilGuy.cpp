/*
 * Runs the final fight, in which a boss appears at one of seven anchors, wrecks it for a few
 * loops, leaves and picks another. Finished animations drive the cycle: appearing leads to the
 * breaking loop, the loop counts down to leaving, and leaving leads to a new choice. Shots cut in
 * from outside and take an anchor out of the choice, until the last one starts the ending. The
 * listeners must be registered before the cycle starts, since without them no animation leads to
 * the next.
 */
#include "locations/location1_double_prime/EvilGuy.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location1_double_prime/Calls.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/services/AchievementsBase.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(EvilGuy, "Location1__.EvilGuy")
{
    builder.Field("soundHelper", &EvilGuy::soundHelper).DontSave();
    builder.Field("Animator", &EvilGuy::Animator).DontSave();
    builder.Field("MechAnimator", &EvilGuy::MechAnimator).DontSave();
    builder.Field("Positions", &EvilGuy::Positions).DontSave();
    builder.Field("BrokeParts", &EvilGuy::BrokeParts).DontSave();
    builder.Field("Appear", &EvilGuy::Appear).DontSave();
    builder.Field("ShakeCurve", &EvilGuy::ShakeCurve).DontSave();
    builder.Field("CameraInCurve", &EvilGuy::CameraInCurve).DontSave();
    builder.Field("OilToDisable", &EvilGuy::OilToDisable).DontSave();
    builder.Field("Bubble", &EvilGuy::Bubble).DontSave();
    builder.Field("Flash", &EvilGuy::Flash).DontSave();
    builder.Field("MainSound", &EvilGuy::MainSound).DontSave();
    builder.Field("ToDisable", &EvilGuy::ToDisable).DontSave();
    builder.Field("ToDisableSound", &EvilGuy::ToDisableSound).DontSave();
    builder.Field("_loaded", &EvilGuy::_loaded);
    builder.Field("_currentPos", &EvilGuy::_currentPos);
    builder.Field("_counter", &EvilGuy::_counter);
    builder.Field("_activePos", &EvilGuy::_activePos);
    builder.Field("_alreadyBroken", &EvilGuy::_alreadyBroken);
    builder.Field("_noLimits", &EvilGuy::_noLimits);
}

namespace
{

constexpr int kAnchors = 7;
// Index 6 is kept for the finale: the random choice does not reach it, and it is taken once no
// anchor in range is active.
constexpr int kLastAnchor = 6;
constexpr float kShakeSeconds = 0.35f;

} // namespace

std::string EvilGuy::PosAnimation(int index, const char* suffix)
{
    // Animation names count from 1 while indices count from 0, so index 0 with "_appear" gives
    // "Location_1'' - pos_1_appear" and index 6 gives pos_7.
    return "Location_1'' - pos_" + std::to_string(index + 1) + suffix;
}

engine::Transform* EvilGuy::BossTransform() const
{
    return Animator ? Animator->GetTransform() : GetTransform();
}

void EvilGuy::Awake()
{
    // These copies are the fallbacks that RestoreChecked uses when a saved value does not fit.
    _sceneCurrentPos = _currentPos;
    _sceneAlreadyBroken = _alreadyBroken;
    _sceneActivePos = _activePos;
}

void EvilGuy::Start()
{
    InteractableObject::Start();
    // The handlers return false, so they stay registered for as long as this object lives instead
    // of firing once.
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        OnComplete(e);
        return false;
    });
    OnEventUntil(Animator.Get(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        OnEvent(e);
        return false;
    });
    Remover dropStart = OnStartUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        OnStarted(e);
        return false;
    });
    _dropStart = dropStart;
    // The lights hold tracks 0 and 1 of the machine, which is why broken parts start at track 2.
    Anim(MechAnimator.Get(), 0, "lights_idle_Left", true);
    Anim(MechAnimator.Get(), 1, "lights_idle_Right", true);
    // Until Intro has run there is no fight to resume, and the boss waits for that call.
    if (!_loaded)
        return;
    RestoreChecked();
    // Each broken part keeps a track of its own, as the hits laid them out.
    int shown = 0;
    for (int i = 0; i < kAnchors; ++i)
    {
        if (_activePos[static_cast<size_t>(i)])
            continue;
        // Repeats what Shoot does when anchor 4 is hit, since a restore shows only the results of
        // the hits.
        if (i == 4)
            ShowOwner(OilToDisable, false);
        const std::string part = i < static_cast<int>(BrokeParts.Length()) ? BrokeParts[static_cast<size_t>(i)] : "";
        // If anchors 1 and 4 are broken, their parts take tracks 2 and 3. With _alreadyBroken at
        // 2, the next hit uses track 4 and overwrites neither.
        AnimAtEnd(MechAnimator.Get(), 2 + shown, part);
        ++shown;
    }
    // The fight resumes with a fresh appearance and no intro, at an anchor other than the saved
    // one if another is free.
    ChooseNewPosition();
}

void EvilGuy::OnDestroy()
{
    if (_dropStart)
        _dropStart();
    _dropStart = nullptr;
}

void EvilGuy::RestoreChecked()
{
    ValidArray(*this, "_activePos", _activePos, _sceneActivePos, kAnchors, true);
    // ValidIndex does not check its fallback, so a scene value that is itself out of range is
    // swapped for 0 first. A saved 9 becomes the scene's value if that lies in 0 to 6, otherwise
    // 0.
    _currentPos = ValidIndex(*this, "_currentPos", _currentPos, 0, kLastAnchor,
                             _sceneCurrentPos >= 0 && _sceneCurrentPos <= kLastAnchor ? _sceneCurrentPos : 0);
    _alreadyBroken = ValidIndex(*this, "_alreadyBroken", _alreadyBroken, 0, kLastAnchor,
                                _sceneAlreadyBroken >= 0 && _sceneAlreadyBroken <= kLastAnchor ? _sceneAlreadyBroken : 0);
}

void EvilGuy::Intro()
{
    _loaded = true;
    _activePos = engine::Array<bool>::New(kAnchors);
    for (size_t i = 0; i < kAnchors; ++i)
        _activePos[i] = true;
    _currentPos = 0;
    // The first stay is longer than later ones: the boss leaves anchor 0 after seven breaking
    // loops unless it is hit before.
    _counter = 7;
    Anim(Animator.Get(), 0, "Location_1'' - intro_crushing_flycopter", false, 0.0f);
}

void EvilGuy::ChooseNewPosition()
{
    // Index 5 is held back at first: the loop covers 0 to 4 until _noLimits is set, then 0 to 5.
    const int limit = _noLimits ? kAnchors - 1 : kAnchors - 2;
    std::vector<int> free;
    bool anyActive = false;
    for (int i = 0; i < limit && i < static_cast<int>(_activePos.Length()); ++i)
    {
        if (!_activePos[static_cast<size_t>(i)])
            continue;
        anyActive = true;
        // The current anchor is left out so the boss moves on, but it still counts as active. If
        // it is the only one left, the list is empty and the boss returns to the same place.
        if (i != _currentPos)
            free.push_back(i);
    }
    if (!free.empty())
        _currentPos = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    else if (!anyActive)
        _currentPos = kLastAnchor;
    // The upper bound is exclusive, as the index pick above relies on, so a stay lasts 3, 4 or 5
    // loops.
    _counter = engine::Random::Range(3, 6);
    SitAtAnchor();
    PlayAppear();
}

void EvilGuy::SitAtAnchor()
{
    const size_t i = static_cast<size_t>(_currentPos);
    engine::Transform* anchor = i < Positions.Length() ? Positions[i].Get() : nullptr;
    // Without an anchor the boss stays under its present parent, and the appear animation still
    // plays there.
    if (!anchor)
        return;
    engine::Transform* boss = BossTransform();
    boss->SetParent(anchor, false);
    boss->SetLocalScale(engine::Vector3::One());
    boss->SetLocalPosition(engine::Vector3::Zero());
}

void EvilGuy::PlayAppear()
{
    Anim(Animator.Get(), 0, PosAnimation(_currentPos, "_appear"), false, 0.0f);
    Sfx(soundHelper.Get(), _currentPos == kLastAnchor ? "Location_1'' - pos_7_appear" : "Location_1'' - pos_1_appear");
    // Closes the window for hits until the appear animation completes.
    Appear = false;
}

void EvilGuy::BreakingSound()
{
    if (_currentPos == kLastAnchor)
        Sfx(soundHelper.Get(), "Location_1'' - pos_7_breaking_loop");
    else if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundEvent("Location_1'' - pos_1_breaking_loop", true, 1, 3);
}

void EvilGuy::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // Must be tested before "appear", because "disappear" contains that word too and would
    // otherwise start the breaking loop.
    if (Contains(name, "dis"))
    {
        if (Contains(name, "pos_7_disappear"))
            ShowOwner(Animator, false);
        ChooseNewPosition();
        return;
    }
    if (Contains(name, "appear"))
    {
        // From here until Leave, a shot at this anchor counts.
        Appear = true;
        Anim(Animator.Get(), 0, PosAnimation(_currentPos, "_breaking_loop"), true, 0.0f);
        return;
    }
    if (Contains(name, "intro"))
    {
        PlayAppear();
        SitAtAnchor();
        return;
    }
    // The counter is not touched at the last anchor, so the boss stays there until it is shot.
    if (_currentPos == kLastAnchor)
    {
        Sfx(soundHelper.Get(), "Location_1'' - pos_7_breaking_loop");
        return;
    }
    // With a counter of 3, the first two finished loops replay the sound and the third sends the
    // boss away unhit.
    if (--_counter <= 0)
        Leave(false);
    else
        BreakingSound();
}

// Covers the first pass of a loop, as a start is reported when an animation is set; later passes
// get their sound from OnComplete.
void EvilGuy::OnStarted(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (Contains(name, "breaking_loop"))
    {
        if (Contains(name, "pos_7_breaking_loop"))
            Sfx(soundHelper.Get(), "Location_1'' - pos_7_breaking_loop");
        else if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundEvent("Location_1'' - pos_1_breaking_loop", true, 1, 3);
    }
    else if (Contains(name, "intro"))
        Sfx(soundHelper.Get(), "intro");
}

void EvilGuy::OnEvent(const engine::SkeletonEvent& e)
{
    if (e.Name() == "bang")
        StartRoutine("shake", ShakeRoutine());
}

void EvilGuy::Leave(bool hit)
{
    // Only a hit retires the anchor. After a timed departure it stays active and can be chosen
    // again.
    if (hit && static_cast<size_t>(_currentPos) < _activePos.Length())
        _activePos[static_cast<size_t>(_currentPos)] = false;
    // Cleared at once, so a second shot during the disappear animation does not count as another
    // hit.
    Appear = false;
    Anim(Animator.Get(), 0, PosAnimation(_currentPos, "_disappear"), false, 0.0f);
    Sfx(soundHelper.Get(),
        _currentPos == kLastAnchor ? "Location_1'' - pos_7_disappear" : "Location_1'' - pos_1_disappear");
}

void EvilGuy::Shoot(int shootGoalIndex)
{
    if (shootGoalIndex != _currentPos)
        return;
    // Set before the Appear test, so a shot at the right anchor releases index 5 even while the
    // boss is still arriving or leaving.
    _noLimits = true;
    if (!Appear)
        return;
    auto part = [this](int i) {
        return i >= 0 && static_cast<size_t>(i) < BrokeParts.Length() ? BrokeParts[static_cast<size_t>(i)] : std::string();
    };
    // Six hits have already landed when this holds, so this shot is the seventh and ends the
    // fight. Its part goes on track 8, the one after the six used so far.
    if (_alreadyBroken >= kLastAnchor)
    {
        Anim(MechAnimator.Get(), 8, part(shootGoalIndex), false);
        Anim(Animator.Get(), 0, "Location_1'' - pos_7_disappear", false, 0.0f);
        Sfx(soundHelper.Get(), "Location_1'' - pos_7_disappear");
        SetGlobalBlocked(true);
        StartEnding();
        return;
    }
    if (_currentPos == 4)
        ShowOwner(OilToDisable, false);
    // The hit count picks the track: the first hit plays on track 2 and the sixth on track 7, so
    // earlier damage stays visible. The count must therefore go up after this line.
    Anim(MechAnimator.Get(), _alreadyBroken + 2, part(_currentPos), false);
    Sfx(soundHelper.Get(), _currentPos == 1 || _currentPos == 2 ? "2" : "1");
    ++_alreadyBroken;
    Leave(true);
}

void EvilGuy::OnMouseClick()
{
    // The bubble appears only while the player stands idle, so a click during another action has
    // no effect.
    if (PlayerIs(StateID::PlayerIdle))
        Show(Bubble.Get(), true);
}

void EvilGuy::StartEnding()
{
    for (size_t i = 0; i < ToDisableSound.Length(); ++i)
        if (SoundHelperObject* s = ToDisableSound[i].Get())
        {
            s->StopAll();
            s->DontPlay = true;
        }
    Show(ToDisable.Get(), false);
    if (PlayerCharacter* player = PlayerCharacter::Instance())
        player->SetCutsceneState(2000.0f, false);
    engine::Cursor::SetVisible(false);
    Sfx(soundHelper.Get(), "last_shot");
    AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::WHOLE_GAME_COMPLETED);
    StartRoutine("ending", EndingRoutine());
}

engine::Routine EvilGuy::EndingRoutine()
{
    if (InputController* input = InputController::Instance())
        input->Dragging = true;
    co_await engine::WaitForSeconds(1.0);
    ShowOwner(Flash, true);
    SfxLoop(MainSound.Get(), "ambience", false);
    Anim(Flash.Get(), 0, "animation", false);
    // The routine ends here but the listener outlives it. It ignores events until one has "Final"
    // in its name, then loads the closing scene and removes itself, so the load is requested once.
    OnEventUntil(Flash.Get(), this, [](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (!Contains(e.Name(), "Final"))
            return false;
        LoadManager::Instance()->LoadScene("LastMovie", false);
        return true;
    });
}

engine::Routine EvilGuy::ShakeRoutine()
{
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        co_return;
    // The shake spans several frames, so the camera is held by handle and a frame is skipped if it
    // has gone.
    engine::Handle<engine::Camera> cam(camera);
    const engine::Vector3 start = camera->GetTransform()->position();
    const float size = camera->orthographicSize;
    float t = 0.0f;
    while (t < kShakeSeconds)
    {
        // Time advances before the curves are read, so the last sample can lie past 1: with 0.1
        // second frames the fourth reads 0.4 / 0.35, about 1.14.
        t += engine::Time::deltaTime();
        if (engine::Camera* c = cam.Get())
        {
            // The zoom curve is a factor on the starting size, where 1 means no change. The shake
            // curve is an upward offset, so a value of 0.2 lifts the camera by 0.3.
            c->orthographicSize = size * CameraInCurve.Evaluate(t / kShakeSeconds);
            c->GetTransform()->SetPosition(start + engine::Vector3::Up() * (ShakeCurve.Evaluate(t / kShakeSeconds) * 1.5f));
        }
        co_await engine::WaitForEndOfFrame();
    }
    if (engine::Camera* c = cam.Get())
        c->GetTransform()->SetPosition(start);
}

} // namespace location1pp
