// The wires puzzle: the board, its panel, the bundles and wires, the close control and the
// scissors that follow the pointer.

#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/EventSystem.h"
#include "engine/interface/GraphicRaycaster.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/Slot.h"
#include "engine/widgets/Graphic.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/Close.h"
#include "locations/location1_double_prime/ScissorsHelper.h"
#include "locations/location1_double_prime/Snake.h"
#include "locations/location1_double_prime/Wire.h"
#include "locations/location1_double_prime/WireBundle.h"
#include "locations/location1_double_prime/WiresBoard.h"
#include "locations/location1_double_prime/WiresGame.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(WiresBoard, "Location1__.WiresBoard")
{
    builder.Field("Animator", &WiresBoard::Animator).DontSave();
    builder.Field("IronAnimator", &WiresBoard::IronAnimator).DontSave();
    builder.Field("Minigame", &WiresBoard::Minigame).DontSave();
    builder.Field("Collider", &WiresBoard::Collider).DontSave();
    builder.Field("ToFree", &WiresBoard::ToFree).DontSave();
    // Registered without DontSave, unlike the handles above; Start reads it to choose between the
    // intact and the crashed board.
    builder.Private("_crash", &WiresBoard::_crash);
}

ENGINE_DEFINE_CLASS(WiresGame, "Location1__.WiresMinigame.WiresGame")
{
    builder.Field("AnimatorMove", &WiresGame::AnimatorMove).DontSave();
    builder.Field("BoardAnimator", &WiresGame::BoardAnimator).DontSave();
    builder.Field("ScissorsAnimator", &WiresGame::ScissorsAnimator).DontSave();
    builder.Field("TimerAnimator", &WiresGame::TimerAnimator).DontSave();
    builder.Field("TubeAnimators", &WiresGame::TubeAnimators).DontSave();
    builder.Field("WireBundles", &WiresGame::WireBundles).DontSave();
    builder.Field("WireBundlePlaces", &WiresGame::WireBundlePlaces).DontSave();
    builder.Field("WiresBoard", &WiresGame::WiresBoard).DontSave();
    builder.Field("BlockClicks", &WiresGame::BlockClicks);
    builder.Field("CabelEffect", &WiresGame::CabelEffect).DontSave();
    builder.Field("TubeEffect", &WiresGame::TubeEffect).DontSave();
    builder.Field("soundHelper", &WiresGame::soundHelper).DontSave();
    builder.Field("_startAngle", &WiresGame::_startAngle);
    builder.Field("_endAngle", &WiresGame::_endAngle);
    builder.Private("_progress", &WiresGame::_progress);
    builder.Private("_t", &WiresGame::_t);
    builder.Private("_completionTime", &WiresGame::_completionTime);
    builder.Private("_corrects", &WiresGame::_corrects);
    builder.Private("_roundStarted", &WiresGame::_roundStarted);
    builder.Private("_exit", &WiresGame::_exit);
}

ENGINE_DEFINE_CLASS(WireBundle, "Location1__.WiresMinigame.WireBundle")
{
    builder.Field("LightAnimators", &WireBundle::LightAnimators).DontSave();
    builder.Field("RopeAnimators", &WireBundle::RopeAnimators).DontSave();
    builder.Field("CompletionTime", &WireBundle::CompletionTime);
    builder.Field("Index", &WireBundle::Index);
    builder.Field("WiresGame", &WireBundle::WiresGame).DontSave();
    builder.Field("CurrentLightPosition", &WireBundle::CurrentLightPosition);
    builder.Field("RightPositions", &WireBundle::RightPositions);
    builder.Private("_cutIndex", &WireBundle::_cutIndex);
}

ENGINE_DEFINE_CLASS(Wire, "Location1__.WiresMinigame.Wire")
{
    builder.Field("WireBundle", &Wire::WireBundle).DontSave();
    builder.Field("Index", &Wire::Index);
}

ENGINE_DEFINE_CLASS(Close, "Location1__.WiresMinigame.Close")
{
    builder.Field("WireBundle", &Close::WireBundle).DontSave();
    builder.Field("Scissors", &Close::Scissors).DontSave();
}

ENGINE_DEFINE_CLASS(ScissorsHelper, "Location1__.WiresMinigame.ScissorsHelper")
{
    builder.Field("_scissors", &ScissorsHelper::_scissors).DontSave();
    builder.Field("_canvas", &ScissorsHelper::_canvas).DontSave();
    builder.Field("Raycaster", &ScissorsHelper::Raycaster).DontSave();
    builder.Field("RaycasterIgnore", &ScissorsHelper::RaycasterIgnore).DontSave();
    builder.Field("EventSystem", &ScissorsHelper::EventSystem).DontSave();
    builder.Private("_inside", &ScissorsHelper::_inside);
}

namespace
{

// The number of bundles in play per deal. It also sizes _corrects, so a bundle's Index must stay
// below it.
constexpr int kPositions = 4;

// A UI element answers with its anchored position, other objects with their local x and y; null
// gives a default vector.
engine::Vector2 AnchoredOf(engine::Transform* t)
{
    if (!t)
        return {};
    if (const auto* rect = t->GetGameObject()->GetComponent<engine::RectTransform>())
        return rect->anchoredPosition();
    return {t->localPosition().x, t->localPosition().y};
}

// The counterpart of AnchoredOf. For an object without a RectTransform the local z is kept, so its
// depth does not change.
void SetAnchored(engine::GameObject* o, engine::Vector2 p)
{
    if (!o)
        return;
    if (auto* rect = o->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(p);
    else
        o->GetTransform()->SetLocalPosition({p.x, p.y, o->GetTransform()->localPosition().z});
}

// Cursor visibility doubles as shared state: ScissorsHelper::Update and Close::OnPointerEnter read
// it back to learn whether the scissors have replaced the pointer.
void SetCursor(bool visible)
{
    engine::Cursor::SetVisible(visible);
}

} // namespace

// ---- WiresBoard ----

void WiresBoard::Start()
{
    InteractableObject::Start();
    // A board already solved goes straight to its final look and returns before the idle animation
    // and the crash handler are set up.
    if (_crash)
    {
        ShowOwner(ToFree, false);
        ShowCrashed();
        return;
    }
    Anim(Animator.Get(), 0, "idle", true);
    // Registered here so that it is in place before OnSolved plays "crash". Completions of other
    // animations, such as a turn of the looping idle, answer false; the end of "crash" answers
    // true after switching to the crashed idle.
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        if (e->AnimationName() != "crash")
            return false;
        EmptyTrack(IronAnimator.Get(), 0, 0.2f);
        Anim(Animator.Get(), 0, "crash idle", true, 0.0f);
        return true;
    });
}

// Reaches the same end state as the handler in Start without playing the crash, and disables the
// collider as OnSolved does.
void WiresBoard::ShowCrashed()
{
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(false);
    EmptyTrack(IronAnimator.Get(), 0, 0.2f);
    Anim(Animator.Get(), 0, "crash idle", true, 0.0f);
}

void WiresBoard::OnUse()
{
    Show(Minigame.Get(), true);
    InteractableObject::OnUse();
}

void WiresBoard::OnSolved()
{
    Anim(Animator.Get(), 0, "crash", false);
    if (Snake* cable = ToFree.Get())
        cable->Free();
    // Set as soon as the crash begins, not when its animation ends, so Crashed() already answers
    // true during the fall.
    _crash = true;
    if (engine::Collider2D* c = Collider.Get())
        c->SetEnabled(false);
    BodyCall("win", true);
}

// ---- WiresGame ----

void WiresGame::OnEnable()
{
    Anim(ScissorsAnimator.Get(), 0, "scissors_idle", true);
    SetPanelLocks(true);
    // The fast form skips the closing doors and their one-second wait, as there is no earlier deal
    // to hide when the panel has just opened.
    ResetState(true, false);
    SetCursor(false);
    if (engine::Animator* move = AnimatorMove.Get())
        move->Play("Enable");
    Sfx(soundHelper.Get(), "woosh");
}

// Undoes OnEnable: the locks are released and the system cursor returns. Without an
// InputController the whole cleanup is skipped.
void WiresGame::OnDisable()
{
    if (!InputController::Instance())
        return;
    SfxLoop(soundHelper.Get(), "steam", false);
    SfxLoop(soundHelper.Get(), "clocks", false);
    // Close starts an exit only while this is false, so it must be cleared before the panel can be
    // closed again after reopening.
    _exit = false;
    SetPanelLocks(false);
    SetCursor(true);
}

// Turns the bone behind the slot "timer1" directly instead of playing an animation; a missing
// timer, skeleton or slot leaves the call without effect.
void WiresGame::SetHand(float degrees)
{
    engine::SkeletonGraphic* timer = TimerAnimator.Get();
    engine::Slot* slot = timer && timer->GetSkeleton() ? timer->GetSkeleton()->FindSlot("timer1") : nullptr;
    if (slot)
        slot->GetBone().rotation = degrees;
}

void WiresGame::Update()
{
    // Between deals the clock stands still and Escape is not read, because ResetRoutine clears
    // this flag and Deal sets it again.
    if (!_roundStarted)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close(false);
    const float dt = engine::Time::deltaTime();
    // The guard avoids dividing by zero when the dealt bundles add up to no time.
    if (_completionTime > 0.0f)
        _progress += dt / _completionTime;
    _t += dt;
    // Interpolates the hand between the two angles. With the default 0 and -360 and a total of 20
    // s, 5 s gives a progress of 0.25 and an angle of -90. The cap stops the hand at the end angle
    // if a frame overshoots.
    SetHand(_startAngle + (_endAngle - _startAngle) * std::min(_progress, 1.0f));
    if (_t > _completionTime)
        ResetState(false, true);
}

// Chooses how the next deal begins: (true, false) on opening leaves the doors alone, (false,
// false) after a wrong cut closes them, and (false, true) on a timeout also plays the timer
// animation. A true timer closes the doors whatever fast says.
void WiresGame::ResetState(bool fast, bool timer)
{
    bool closeDoors = !fast;
    if (timer)
    {
        Anim(TimerAnimator.Get(), 0, "timer", false, 0.0f);
        closeDoors = true;
    }
    StartRoutine("reset", ResetRoutine(closeDoors));
}

engine::Routine WiresGame::ResetRoutine(bool closeDoors)
{
    // Cuts are refused from here until Deal clears the flag, so a click cannot land on bundles
    // that are about to be shuffled.
    BlockClicks = true;
    _roundStarted = false;
    if (closeDoors)
    {
        Anim(BoardAnimator.Get(), 0, "close_all", false);
        SfxLoop(soundHelper.Get(), "steam", false);
        SfxLoop(soundHelper.Get(), "clocks", false);
        Sfx(soundHelper.Get(), "doors");
        co_await engine::WaitForSeconds(1.0);
    }
    // Deal follows one frame after the doors begin to open, not after they have finished, so the
    // new bundles are in place while the doors are still moving.
    Anim(BoardAnimator.Get(), 0, "open_all", false);
    co_await engine::NextFrame();
    Deal();
}

void WiresGame::Deal()
{
    BlockClicks = false;
    _roundStarted = true;
    _progress = _t = _completionTime = 0.0f;
    // A fresh array discards the correct cuts of the previous deal, so four are needed again after
    // a mistake or a timeout.
    _corrects = engine::Array<bool>::New(kPositions);
    const int n = static_cast<int>(WireBundles.Length());
    // Shuffles in place by swapping position i with a random one from i to n - 1; the upper bound
    // is exclusive. With n = 6, i = 2 can draw 2 to 5. The first four entries then form the deal.
    for (int i = 0; i < n; ++i)
    {
        const int j = engine::Random::Range(i, n);
        std::swap(WireBundles[static_cast<size_t>(i)], WireBundles[static_cast<size_t>(j)]);
    }
    for (int i = 0; i < n; ++i)
    {
        WireBundle* bundle = WireBundles[static_cast<size_t>(i)].Get();
        if (!bundle)
            continue;
        // Bundles shuffled past the fourth position sit this deal out; a later shuffle may bring
        // them back.
        if (i >= kPositions)
        {
            bundle->GetGameObject()->SetActive(false);
            continue;
        }
        // Activation has to come before ResetState, which returns without restarting the light and
        // rope animations if the bundle is inactive in the hierarchy.
        bundle->GetGameObject()->SetActive(true);
        // The index follows the dealt position, not the bundle itself, because it selects the
        // matching cable, tube and entry in _corrects.
        bundle->Index = i;
        bundle->ResetState();
        if (static_cast<size_t>(i) < WireBundlePlaces.Length())
            if (engine::Transform* place = WireBundlePlaces[static_cast<size_t>(i)].Get())
                bundle->GetTransform()->SetPosition(place->position());
        // The time limit is the sum over the dealt bundles: times of 4, 5, 5 and 6 s would give 20
        // s.
        _completionTime += bundle->CompletionTime;
    }
    // The timer animation left by a timeout is cleared before the hand is set, since a track still
    // being applied could overwrite the bone's rotation.
    EmptyTrack(TimerAnimator.Get(), 0, 0.0f);
    SetHand(_startAngle);
    SfxLoop(soundHelper.Get(), "clocks", true);
    // Clears what correct cuts left behind in the last deal: loose cables, steam and open valves.
    for (size_t i = 0; i < CabelEffect.Length(); ++i)
        Show(CabelEffect[i].Get(), false);
    for (size_t i = 0; i < TubeEffect.Length(); ++i)
        ShowOwner(TubeEffect[i], false);
    for (size_t i = 0; i < TubeAnimators.Length(); ++i)
        Anim(TubeAnimators[i].Get(), 0, "valve_idle_closed", false, 0.0f);
}

// Starts a cut but does not judge it yet. BlockClicks stays set until the outcome is known, so a
// second press cannot change the wire while the scissors are moving.
void WiresGame::Cut(WireBundle* bundle, int index)
{
    if (BlockClicks || !bundle)
        return;
    bundle->SetCutIndex(index);
    BlockClicks = true;
    // The callback runs later, so it keeps a handle and checks it again instead of holding the raw
    // pointer.
    engine::Handle<WireBundle> cutBundle(bundle);
    // The handler is attached before the cutting animation starts so that its event cannot be
    // missed. Every path returns true, so one event settles one cut.
    OnEventUntil(ScissorsAnimator.Get(), this, [this, cutBundle](engine::TrackEntry*, const engine::SkeletonEvent&) {
        WireBundle* b = cutBundle.Get();
        if (!b)
            return true;
        const int cut = b->CutIndex();
        // An index without a rope skips the rope animation, but the cut is still compared with the
        // right wire.
        if (cut >= 0 && static_cast<size_t>(cut) < b->RopeAnimators.Length())
            Anim(b->RopeAnimators[static_cast<size_t>(cut)].Get(), 0, "wire_cut", true);
        Anim(ScissorsAnimator.Get(), 0, "scissors_idle", true);
        const int right = b->RightWire();
        if (cut == right)
            OnCorrectBundle(b->Index, right);
        else
            OnIncorrectBundle();
        return true;
    });
    Anim(ScissorsAnimator.Get(), 0, "scissors_cut", false, 0.0f);
}

void WiresGame::OnIncorrectBundle()
{
    Sfx(soundHelper.Get(), "cut");
    // BlockClicks is still set from Cut and stays so until the next Deal, which leaves no gap for
    // another cut while the doors close.
    ResetState(false, false);
}

void WiresGame::OnCorrectBundle(int index, int cutIndex)
{
    Sfx(soundHelper.Get(), "cut");
    if (index < 0 || index >= kPositions)
        return;
    const size_t i = static_cast<size_t>(index);
    if (i < CabelEffect.Length() && i < WireBundlePlaces.Length())
    {
        const engine::Vector2 at = AnchoredOf(WireBundlePlaces[i].Get());
        // Puts the loose cable at the cut wire: 9 units right of the place, 105 more per wire and
        // 14 down. For a place at (100, 50) and wire 2 this gives x = 100 + 9 + 210 = 319 and y =
        // 36.
        SetAnchored(CabelEffect[i].Get(), {at.x + 9.0f + 105.0f * static_cast<float>(cutIndex), at.y - 14.0f});
        Show(CabelEffect[i].Get(), true);
    }
    if (i < TubeAnimators.Length())
        Anim(TubeAnimators[i].Get(), 0, "valve_opens", false);
    StartRoutine(Steam(index));
    if (_corrects.IsNull())
        _corrects = engine::Array<bool>::New(kPositions);
    // A flag per position rather than a counter, so cutting the same bundle correctly twice does
    // not bring the solution nearer.
    _corrects[i] = true;
    // One position still open unlocks the board for the next cut. When all four are done,
    // BlockClicks stays set and no further cut is accepted during the exit.
    for (size_t k = 0; k < kPositions; ++k)
        if (!_corrects[k])
        {
            BlockClicks = false;
            return;
        }
    Close(true);
}

// Lets the valve animation run for 0.4 s, then fades the steam in. Alpha grows by 2 per second, so
// it passes 0.6 after about 0.3 s and stays near there. The sound loop starts even if this
// position has no steam graphic.
engine::Routine WiresGame::Steam(int index)
{
    co_await engine::WaitForSeconds(0.4);
    const size_t i = static_cast<size_t>(index);
    engine::Graphic* steam = i < TubeEffect.Length() ? TubeEffect[i].Get() : nullptr;
    if (steam)
        steam->GetGameObject()->SetActive(true);
    SfxLoop(soundHelper.Get(), "steam", true);
    float progress = 0.0f;
    while (progress < 0.6f)
    {
        progress += 2.0f * engine::Time::deltaTime();
        if (steam)
            steam->SetColor({1.0f, 1.0f, 1.0f, progress});
        co_await engine::NextFrame();
    }
}

// The first call starts the exit and later ones do not restart it. If the last cut is judged while
// an unsolved exit is running, for example after Escape, the board is told directly, because that
// routine was started with solved = false.
void WiresGame::Close(bool solved)
{
    if (!_exit)
    {
        _exit = true;
        StartRoutine("exit", ExitRoutine(solved));
    }
    else if (solved)
    {
        if (location1pp::WiresBoard* board = WiresBoard.Get())
            board->OnSolved();
    }
}

engine::Routine WiresGame::ExitRoutine(bool solved)
{
    SfxLoop(soundHelper.Get(), "steam", false);
    SfxLoop(soundHelper.Get(), "clocks", false);
    if (engine::Animator* move = AnimatorMove.Get())
        move->Play("Disable");
    // Gives the "Disable" animation time to play before the panel is switched off at the end.
    co_await engine::WaitForSeconds(0.65);
    Sfx(soundHelper.Get(), "woosh");
    if (solved)
    {
        // The board is told before the two-second wait, so its crash begins while the panel is
        // still active. A solved exit takes about 2.65 s, an unsolved one 0.65 s.
        if (location1pp::WiresBoard* board = WiresBoard.Get())
            board->OnSolved();
        Sfx(soundHelper.Get(), "win");
        co_await engine::WaitForSeconds(2.0);
    }
    // Must come last: deactivating the panel leads to OnDisable, which clears _exit and releases
    // the locks.
    GetGameObject()->SetActive(false);
}

// ---- WireBundle ----

void WireBundle::ResetState()
{
    // Draws 0, 1 or 2, the upper bound being exclusive. It happens before the activity check, so
    // an inactive bundle gets a new light too, but its animations are left alone.
    CurrentLightPosition = engine::Random::Range(0, 3);
    if (!GetGameObject()->ActiveInHierarchy())
        return;
    for (size_t i = 0; i < LightAnimators.Length(); ++i)
        Anim(LightAnimators[i].Get(), 0, static_cast<int>(i) == CurrentLightPosition ? "light_shine" : "light_off_idle", true);
    for (size_t i = 0; i < RopeAnimators.Length(); ++i)
        Anim(RopeAnimators[i].Get(), 0, "wire_idle", true);
}

// Maps the shining light to a wire through RightPositions: with {2, 0, 1}, light 0 asks for wire
// 2. A light without an entry gives -1, which matches no wire numbered from 0. A negative light
// turns into a huge size_t and fails the same bounds test.
int WireBundle::RightWire() const
{
    const size_t light = static_cast<size_t>(CurrentLightPosition);
    return light < RightPositions.Length() ? RightPositions[light] : -1;
}

// Middle step from Wire::OnPointerDown to WiresGame::Cut; the bundle adds itself so that the game
// knows whose light to compare.
void WireBundle::HandleCut(int index)
{
    if (location1pp::WiresGame* game = WiresGame.Get())
        game->Cut(this, index);
}

// ---- Wire, Close, ScissorsHelper ----

void Wire::OnPointerDown(engine::PointerEventData&)
{
    engine::Log::Info(GetGameObject()->Name() + " clicked ?");
    if (location1pp::WireBundle* bundle = WireBundle.Get())
        bundle->HandleCut(Index);
}

void Close::OnPointerEnter(engine::PointerEventData&)
{
    // A visible system cursor means that the scissors have already given way, so there is nothing
    // to swap.
    if (engine::Cursor::visible())
        return;
    Show(Scissors.Get(), false);
    SetCursor(true);
}

void Close::OnPointerDown(engine::PointerEventData&)
{
    // Despite its name, the WireBundle handle yields the WiresGame here. Passing false leaves the
    // board unsolved.
    if (WiresGame* game = WireBundle.Get())
        game->Close(false);
}

void ScissorsHelper::Update()
{
    engine::PointerEventData data(EventSystem.Get());
    const engine::Vector3 mouse = engine::Input::mousePosition();
    data.position = {mouse.x, mouse.y};
    std::vector<engine::RaycastResult> hits;
    if (engine::GraphicRaycaster* area = Raycaster.Get())
        area->Raycast(data, hits);
    const bool inArea = !hits.empty();
    // The list is reused, so hits from the cutting area must be removed or they would count as
    // hits on the ignored area.
    hits.clear();
    if (engine::GraphicRaycaster* ignore = RaycasterIgnore.Get())
        ignore->Raycast(data, hits);
    _inside = inArea && hits.empty();
    engine::Transform* scissors = _scissors.Get();
    if (_inside)
    {
        // The swap is made on the change from outside to inside, while the position below is
        // refreshed in every frame spent inside.
        if (engine::Cursor::visible())
        {
            SetCursor(false);
            if (scissors)
                scissors->GetGameObject()->SetActive(true);
        }
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        engine::Vector2 size{w, h};
        if (engine::Transform* canvas = _canvas.Get())
            if (const auto* rect = canvas->GetGameObject()->GetComponent<engine::RectTransform>())
                size = rect->size();
        // Converts screen pixels to canvas units: on a 1920 x 1080 screen with a 960 x 540 canvas,
        // the mouse at (480, 270) puts the scissors at (240, 135). Without a canvas rectangle the
        // pixels are used unchanged; the size checks prevent a division by zero.
        if (scissors && w > 0.0f && h > 0.0f)
            SetAnchored(scissors->GetGameObject(), {mouse.x / w * size.x, mouse.y / h * size.y});
    }
    else if (!engine::Cursor::visible())
    {
        SetCursor(true);
        if (scissors)
            scissors->GetGameObject()->SetActive(false);
    }
}

} // namespace location1pp
