/*
 * Deals the lock, judges the key's hits and records solved screens. Initialize shows the tip or
 * the play button, clears an earlier deal, draws the correct teeth and poses them. A press then
 * arrives through OnKeyUsed, which picks a tooth from the key's progress; LockTooth::OnUse decides
 * the outcome and starts Desize or DesizeIncorrect here. The routines share the teeth's Correct,
 * WasUsed and InitialPos, so InitialPos must hold the dealt rest position before a push starts.
 */
#include "frontend/hud/KeyMiniGame.h"

#include <cmath>
#include <cstdlib>

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"
#include "frontend/hud/HintWindowController.h"
#include "frontend/hud/Key.h"
#include "frontend/hud/KeySaver.h"

ENGINE_DEFINE_CLASS(KeyMiniGame, "KeyMiniGame")
{
    builder.Field("Minigame", &KeyMiniGame::Minigame);
    builder.Field("LockToothVisualPrefab", &KeyMiniGame::LockToothVisualPrefab);
    builder.Field("HintWindowController", &KeyMiniGame::HintWindowController);
    builder.Field("Key", &KeyMiniGame::Key);
    builder.Field("Transform", &KeyMiniGame::Transform);
    builder.Field("Tips", &KeyMiniGame::Tips);
    builder.Field("LargeTip", &KeyMiniGame::LargeTip);
    builder.Field("TipsImageSmalled", &KeyMiniGame::TipsImageSmalled);
    builder.Field("TipsTmageLarge", &KeyMiniGame::TipsTmageLarge);
    builder.Field("AnglesSpline", &KeyMiniGame::AnglesSpline);
    builder.Field("SoundHelper", &KeyMiniGame::SoundHelper);
    builder.Field("SkobeToDisable", &KeyMiniGame::SkobeToDisable);
    builder.Field("ButtonToActivate", &KeyMiniGame::ButtonToActivate);
    builder.Field("KeySaver", &KeyMiniGame::KeySaver);
    builder.Private("_inited", &KeyMiniGame::_inited);
    builder.Method("Initialize", &KeyMiniGame::Initialize);
    builder.Method("Reset", &KeyMiniGame::Reset);
    builder.Method("OnKeyUsed", &KeyMiniGame::OnKeyUsed);
    builder.Method("OnEnlargeButtonClick", &KeyMiniGame::OnEnlargeButtonClick);
}

namespace
{
// How the second half of the double tooth shifts its first half, and the plain tooth's rectangle.
constexpr float kDoubleShift = 0.42f;
// Degrees taken off the first half's z angle.
constexpr float kDoubleTurn = 6.0f;
constexpr float kDoubleWidth = 1.95f;
// Makes up for the turn when the shift is undone in Reset.
constexpr float kResetLift = 0.04f;
constexpr float kToothWidth = 93.5f;
constexpr float kToothHeight = 77.8f;
// The push of a tooth: its length in seconds and how far it goes down.
constexpr float kPushTime = 0.1f;
constexpr float kPushDepth = 0.4f;

// Moves along the transform's own axes.
void MoveAlongOwnAxes(engine::Transform& t, engine::Vector3 delta)
{
    // The delta is turned into world space first, so a tilted tooth moves along its own tilt.
    t.SetPosition(t.position() + t.TransformDirection(delta));
}

void SetZAngle(engine::Transform& t, float degrees)
{
    t.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

engine::RectTransform* RectOf(const LockTooth& tooth)
{
    // A tooth has no Transform until LockTooth::Initialize takes it from the animator.
    return tooth.Transform ? tooth.Transform->GetComponent<engine::RectTransform>() : nullptr;
}
} // namespace

void KeyMiniGame::Play(const std::string& sound)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(sound);
}

bool KeyMiniGame::IsSolved(const VerticeMovementMap* map) const
{
    if (!map)
        return false;
    // The map's own flag wins; the list is searched only when that flag is not set.
    if (map->KeyGameSolved)
        return true;
    for (const auto& [solvedMap, solved] : _solvedDict)
        if (solvedMap.Get() == map)
            return solved;
    return false;
}

LockTooth* KeyMiniGame::ToothAt(int index) const
{
    if (!Minigame || index < 0 || static_cast<size_t>(index) >= Minigame->Prongs.Length())
        return nullptr;
    return Minigame->Prongs[static_cast<size_t>(index)].get();
}

bool KeyMiniGame::AnyCorrect(bool used) const
{
    // With used true this asks whether there is progress to lose, with false whether a correct
    // tooth is still up.
    for (int i = 0; i < ::Minigame::kTeeth; ++i)
        if (LockTooth* t = ToothAt(i); t && t->Correct && t->WasUsed == used)
            return true;
    return false;
}

bool KeyMiniGame::LockIsComplete() const
{
    // Initialize and DrawCorrectTeeth dereference teeth and animators unchecked, relying on this
    // test having passed.
    bool complete = Minigame && Minigame->Prongs.Length() == ::Minigame::kTeeth;
    for (int i = 0; complete && i < ::Minigame::kTeeth; ++i)
        complete = ToothAt(i) && ToothAt(i)->Animator;
    if (!complete)
        engine::Log::Error(engine::Str("KeyMiniGame on '", GetGameObject()->Path(), "': the lock needs ",
                                       ::Minigame::kTeeth, " teeth with animators; no lock is dealt"));
    return complete;
}

void KeyMiniGame::ShowScreen(VerticeMovementMap* map)
{
    auto setOn = [](const engine::Handle<engine::GameObject>& o, bool on) {
        if (o)
            o->SetActive(on);
    };
    // A null map counts as unsolved, so map can be dereferenced below the early return.
    if (!IsSolved(map))
    {
        setOn(ButtonToActivate, false);
        setOn(Tips, false);
        return;
    }
    setOn(Tips, true);
    setOn(ButtonToActivate, true);
    if (engine::Image* large = TipsTmageLarge.Get())
        large->SetSprite(map->LargeImageForTip);
    if (engine::Image* small = TipsImageSmalled.Get())
        small->SetSprite(map->SmallImageForTip);
    if (::HintWindowController* window = HintWindowController.Get())
        setOn(window->Minigame, false);
}

void KeyMiniGame::DrawCorrectTeeth()
{
    // Single correct teeth need a gap of at least one tooth, because LockTooth::OnUse spreads to
    // correct neighbours. Only the pair d and d + 1 may touch.
    auto apart = [](int x, int y) { return std::abs(x - y) >= 2; };
    int a = engine::Random::Range(0, 15);
    int b;
    do
        b = engine::Random::Range(0, 15);
    while (!apart(b, a));
    int c;
    do
        c = engine::Random::Range(0, 15);
    while (!apart(c, a) || !apart(c, b));
    // The range is one shorter so that d + 1 still lies in the lock. Each single tooth rules out
    // at most four starts, from two below it to one above, so some start always remains: with
    // singles at 2, 6 and 10, the starts 0 to 11 are out and 12 and 13 are left.
    int d;
    do
        d = engine::Random::Range(0, 14);
    while (!apart(d, a) || !apart(d, b) || !apart(d, c) || !apart(d + 1, a) || !apart(d + 1, b) || !apart(d + 1, c));
    for (int i : {a, b, c, d, d + 1})
        ToothAt(i)->Correct = true;
    ToothAt(d + 1)->Hidden = true;
}

void KeyMiniGame::Initialize()
{
    InputController* input = InputController::Instance();
    ShowScreen(input ? input->CurrentMap.Get() : nullptr);
    if (!LockIsComplete())
        return;
    // The old deal must go first: drawing only sets flags to true, and the double tooth's turn,
    // shift and width would add up from deal to deal.
    if (_inited)
        Reset();
    _inited = true;
    DrawCorrectTeeth();
    if (::Key* key = Key.Get())
    {
        key->FollowSpeed = 1.0f;
        key->duration = Minigame->MoveTime;
    }
    for (int i = 0; i < ::Minigame::kTeeth; ++i)
    {
        LockTooth& tooth = *ToothAt(i);
        if (tooth.Hidden)
        {
            tooth.Animator->Play("Hidden");
            // The first half was set up in the previous pass, so its Transform is known and its
            // "Red" state is replaced here. A hidden tooth is never at index 0, as it is drawn as
            // d + 1.
            LockTooth& first = *ToothAt(i - 1);
            first.Animator->Play("Double");
            if (engine::Transform* t = first.Transform.Get())
            {
                engine::Vector3 angles = t->localEulerAngles();
                SetZAngle(*t, angles.z - kDoubleTurn);
                MoveAlongOwnAxes(*t, {kDoubleShift, 0.0f, 0.0f});
                // Recorded again after the shift; otherwise a push or a lift would move the double
                // tooth back to the single tooth's place.
                first.InitialPos = t->localPosition();
            }
            if (engine::RectTransform* rect = RectOf(first))
                rect->SetSizeWithCurrentAnchors(0, rect->rect().width * kDoubleWidth);
        }
        else
        {
            tooth.Animator->Play(tooth.Correct ? "Red" : "Black", 0, static_cast<float>(i) * 0.25f);
        }
        // Must come before InitialPos is read, since it is what sets the tooth's Transform.
        tooth.Initialize(this, i);
        if (engine::Transform* t = tooth.Transform.Get())
            tooth.InitialPos = t->localPosition();
    }
    GetGameObject()->SetActive(true);
}

void KeyMiniGame::Reset()
{
    for (int i = 0; i < ::Minigame::kTeeth; ++i)
    {
        LockTooth* tooth = ToothAt(i);
        if (!tooth)
            continue;
        engine::Transform* t = tooth->Transform.Get();
        tooth->Correct = false;
        if (t)
        {
            t->SetLocalScale(engine::Vector3::One());
            t->SetLocalPosition(tooth->InitialPos);
        }
        // The first half has already been returned to its shifted InitialPos and turned to its
        // spline angle by the previous pass. The shift was made 6 degrees off that angle, which is
        // about 0.418 along and 0.044 down on the present axes. Going back 0.42 and up 0.04
        // therefore lands within 0.005 of the start, if the tooth was dealt at its spline angle.
        if (tooth->Hidden)
            if (LockTooth* first = ToothAt(i - 1); first && first->Transform)
            {
                MoveAlongOwnAxes(*first->Transform, {-kDoubleShift, 0.0f, 0.0f});
                MoveAlongOwnAxes(*first->Transform, {0.0f, kResetLift, 0.0f});
            }
        tooth->Hidden = false;
        tooth->WasUsed = false;
        if (engine::RectTransform* rect = RectOf(*tooth))
        {
            rect->SetSizeWithCurrentAnchors(0, kToothWidth);
            rect->SetSizeWithCurrentAnchors(1, kToothHeight);
        }
        if (t && AnglesSpline)
        {
            // Dividing by 14 spreads the 15 teeth over the whole spline, ends included: tooth 7
            // takes its angle at 0.5.
            engine::Vector3 dir = AnglesSpline->GetVelocity(static_cast<float>(i) / 14.0f);
            SetZAngle(*t, std::atan2(dir.y, dir.x) * engine::Mathf::Rad2Deg);
        }
    }
    _inited = false;
}

void KeyMiniGame::OnKeyUsed()
{
    ::Key* key = Key.Get();
    if (!key)
        return;
    // The cast cuts off the fraction, so a tooth is hit from 0.1 of a step before its place to 0.9
    // past it. Progress 0.5 gives 7.1 and tooth 7; 0.49 gives 6.96 and still tooth 6.
    int index = static_cast<int>(0.1f + key->Progress * 14.0f);
    if (LockTooth* tooth = ToothAt(index))
        tooth->OnUse();
}

void KeyMiniGame::OnEnlargeButtonClick()
{
    if (engine::GameObject* large = LargeTip.Get())
        large->SetActive(true);
}

// Taking the shared pointer by value keeps the tooth alive while the routine is suspended.
engine::Routine KeyMiniGame::Push(std::shared_ptr<LockTooth> tooth)
{
    float t = 0.0f;
    while (t < kPushTime)
    {
        t += engine::Time::deltaTime();
        if (engine::Transform* transform = tooth->Transform.Get())
        {
            // Every frame starts again from rest, so the depths do not add up.
            transform->SetLocalPosition(tooth->InitialPos);
            // The depth grows by 4 per second: 0.08 after 0.02 s and the full 0.4 at 0.1 s. The
            // last pass has t at 0.1 or more, so the tooth ends at full depth at any frame rate.
            MoveAlongOwnAxes(*transform, {0.0f, -std::fmin(4.0f * t, kPushDepth), 0.0f});
        }
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine KeyMiniGame::Desize(std::shared_ptr<LockTooth> tooth)
{
    co_await Push(tooth);
    // Checked after the push, by which time OnUse has set WasUsed on this tooth.
    if (AnyCorrect(false))
        co_return;
    Play("happiness");
    Play("win");
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    if (map)
    {
        bool found = false;
        for (auto& [solvedMap, solved] : _solvedDict)
            if (solvedMap.Get() == map)
                solved = found = true;
        if (!found)
            _solvedDict.emplace_back(map, true);
    }
    // Listeners already get true from IsSolved for this map through the entry above, although the
    // map's own flag is set only afterwards. Without a map the event is still raised, but nothing
    // is recorded.
    OnGameSolved.Invoke();
    if (map)
        map->KeyGameSolved = true;
}

engine::Routine KeyMiniGame::DesizeIncorrect(std::shared_ptr<LockTooth> tooth)
{
    co_await Push(tooth);
    if (::Key* key = Key.Get())
        key->FollowSpeed = 1.0f;
    // Lifts all teeth, the wrong one included. Correct stays set, so the player goes on with the
    // same lock.
    for (int i = 0; i < ::Minigame::kTeeth; ++i)
    {
        LockTooth* each = ToothAt(i);
        if (!each)
            continue;
        if (engine::Transform* transform = each->Transform.Get())
            transform->SetLocalPosition(each->InitialPos);
        if (each->Correct && each->WasUsed)
        {
            each->WasUsed = false;
            if (engine::Transform* transform = each->Transform.Get())
                transform->SetLocalScale(engine::Vector3::One());
        }
    }
}
