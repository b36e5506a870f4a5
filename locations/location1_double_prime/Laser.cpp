// The laser puzzle: the board, its panel with the beam, and the mirrors.

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/LaserBoard.h"
#include "locations/location1_double_prime/LaserGame.h"
#include "locations/location1_double_prime/Mirror.h"
#include "locations/location1_double_prime/Projector.h"

namespace location1pp
{

// Runs a mirror puzzle opened from a board in the scene. Using the board shows the LaserGame
// panel; mirrors register themselves with it, and pressing one turns it a quarter and makes the
// panel trace the beam again. Shoot follows the beam from mirror to mirror by raycasts, using the
// normals each mirror computes for itself, and writes the path into the line renderers. Reaching a
// finish mirror closes the panel, whose exit reports to the board, and the board then plays its
// animation, wakes the projectors and makes a checkpoint.
ENGINE_DEFINE_CLASS(LaserBoard, "Location1__.LaserBoard")
{
    builder.Field("Animator", &LaserBoard::Animator).DontSave();
    builder.Field("Minigame", &LaserBoard::Minigame).DontSave();
    builder.Field("Projectors", &LaserBoard::Projectors).DontSave();
    builder.Field("ToEnable", &LaserBoard::ToEnable).DontSave();
    builder.Private("_solved", &LaserBoard::_solved);
}

ENGINE_DEFINE_CLASS(LaserGame, "Location1__.LaserMinigame.LaserGame")
{
    builder.Field("soundHelper", &LaserGame::soundHelper).DontSave();
    builder.Field("MainAnimator", &LaserGame::MainAnimator).DontSave();
    builder.Field("AnimatorMove", &LaserGame::AnimatorMove).DontSave();
    builder.Field("LineRenderer1", &LaserGame::LineRenderer1).DontSave();
    builder.Field("LineRenderer2", &LaserGame::LineRenderer2).DontSave();
    builder.Field("LineRenderer3", &LaserGame::LineRenderer3).DontSave();
    builder.Field("LineRenderer4", &LaserGame::LineRenderer4).DontSave();
    builder.Field("Curve", &LaserGame::Curve).DontSave();
    builder.Field("Curve2", &LaserGame::Curve2).DontSave();
    builder.Field("Mat1", &LaserGame::Mat1).DontSave();
    builder.Field("LineStart", &LaserGame::LineStart).DontSave();
    builder.Field("StartingDirection", &LaserGame::StartingDirection).DontSave();
    builder.Field("RaycastMask", &LaserGame::RaycastMask).DontSave();
    builder.Field("LaserBoard", &LaserGame::LaserBoard).DontSave();
    builder.Field("ModalSolved", &LaserGame::ModalSolved);
    builder.Private("_index", &LaserGame::_index);
    builder.Private("_close", &LaserGame::_close);
}

ENGINE_DEFINE_CLASS(Mirror, "Location1__.LaserMinigame.Mirror")
{
    builder.Field("RectTransform", &Mirror::RectTransform).DontSave();
    builder.Field("Collider2D", &Mirror::Collider2D).DontSave();
    builder.Field("StartRotation", &Mirror::StartRotation);
    builder.Field("Normal", &Mirror::Normal).DontSave();
    builder.Field("Normal2", &Mirror::Normal2).DontSave();
    builder.Field("LaserGame", &Mirror::LaserGame).DontSave();
    builder.Field("IsFinish", &Mirror::IsFinish);
    builder.Field("Sparks", &Mirror::Sparks).DontSave();
    builder.Private("_rotation", &Mirror::_rotation);
    builder.Private("_moving", &Mirror::_moving);
}

namespace
{

// Bounds the trace: the beam has at most 23 points, the start at index 0 and then indices 1 to 22.
constexpr int kCap = 22;
// Length of one segment that hits no mirror, in the units of the drawn points.
constexpr float kMiss = 200.0f;

// An interface element's anchored position; a plain transform's local position.
engine::Vector3 Anchored(engine::Transform* t)
{
    if (!t)
        return {};
    if (const auto* rect = t->GetGameObject()->GetComponent<engine::RectTransform>())
    {
        const engine::Vector2 a = rect->anchoredPosition();
        return {a.x, a.y, 0.0f};
    }
    const engine::Vector3 p = t->localPosition();
    return {p.x, p.y, 0.0f};
}

// Compares squared length, so directions less than 0.00001 apart count as equal.
bool Same(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

void SetCollider(Mirror* m, bool on)
{
    // The assigned collider comes first; the one on the mirror's own object is the fallback.
    if (engine::Collider2D* c = m->Collider2D ? m->Collider2D.Get() : m->GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

} // namespace

// ---- LaserBoard ----

void LaserBoard::Start()
{
    InteractableObject::Start();
    // Second half of OnSolved: when the switch-on animation ends, the projectors start, the locks
    // set there are lifted and the checkpoint follows. _solved is already true by then, so a load
    // shows the board switched on.
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        if (e->AnimationName() != "Turn on")
            return false;
        for (size_t i = 0; i < Projectors.Length(); ++i)
            if (Projector* p = Projectors[i].Get())
                p->Activate();
        SetBlockSaves(false);
        SetGlobalBlocked(false);
        Checkpoint();
        Anim(Animator.Get(), 0, "Idle on", true);
        return false;
    });
    Anim(Animator.Get(), 0, _solved ? "Idle on" : "Idle off", true);
}

void LaserBoard::OnMouseClick()
{
    // Refreshed from the saved flag before the base class handles the click, so a solved board is
    // inactive after a load too.
    Active = !_solved;
    InteractableObject::OnMouseClick();
}

void LaserBoard::OnUse()
{
    Show(Minigame.Get(), true);
    InteractableObject::OnUse();
}

void LaserBoard::OnSolved()
{
    BodyCall("win", true);
    Anim(Animator.Get(), 0, "Turn on", false);
    _solved = true;
    for (size_t i = 0; i < ToEnable.Length(); ++i)
        Show(ToEnable[i].Get(), true);
    if (engine::Collider2D* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
    // Saving and input stay blocked until the "Turn on" animation completes; the callback in Start
    // releases both.
    SetBlockSaves(true);
    SetGlobalBlocked(true);
}

// ---- LaserGame ----

void LaserGame::OnEnable()
{
    SetPanelLocks(true);
    if (engine::Animator* move = AnimatorMove.Get())
        move->Play("Enable");
    StartRoutine("beam", BeamRoutine());
    SfxLoop(soundHelper.Get(), "Beam_Loop", true);
    Sfx(soundHelper.Get(), "Woosh");
}

void LaserGame::Start() { StartRoutine(FirstShot()); }

engine::Routine LaserGame::FirstShot()
{
    // Mirrors register in their own Start, whose order against this one isn't fixed. Waiting a
    // frame lets them join the list before the first trace.
    co_await engine::NextFrame();
    Shoot();
}

void LaserGame::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close(false);
}

void LaserGame::OnDisable()
{
    // The input controller may already be gone when the scene is torn down, and then there are no
    // locks to release.
    if (!InputController::Instance())
        return;
    // Cleared so that the panel can be closed again after it is reopened.
    _close = false;
    SetPanelLocks(false);
}

void LaserGame::RegisterMirror(Mirror* mirror)
{
    if (mirror)
        _mirrors.emplace_back(mirror);
}

// An index outside the traced path gives the zero vector.
engine::Vector3 LaserGame::BeamPoint(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < _points.size() ? _points[static_cast<size_t>(i)] : engine::Vector3{};
}

// Stores the point and mirrors it into the four line renderers, growing the list and their
// position counts when needed. The index must not be negative.
void LaserGame::SetPoint(int i, engine::Vector3 p)
{
    if (_points.size() <= static_cast<size_t>(i))
        _points.resize(static_cast<size_t>(i) + 1);
    _points[static_cast<size_t>(i)] = p;
    for (engine::LineRenderer* line : {LineRenderer1.Get(), LineRenderer2.Get(), LineRenderer3.Get(), LineRenderer4.Get()})
        if (line)
        {
            if (line->positionCount() <= i)
                line->SetPositionCount(i + 1);
            line->SetPosition(i, p);
        }
}

void LaserGame::SetCount(int count)
{
    for (engine::LineRenderer* line : {LineRenderer1.Get(), LineRenderer2.Get(), LineRenderer3.Get(), LineRenderer4.Get()})
        if (line)
            line->SetPositionCount(count);
}

// Traces the whole beam anew. Raycasts start from world positions, while the drawn points use
// anchored positions, so the two are kept side by side in _from and p and must advance together.
void LaserGame::Shoot()
{
    Sfx(soundHelper.Get(), "click");
    // The previous trace switched off the colliders of the mirrors it hit, so they are restored
    // before casting.
    for (const auto& m : _mirrors)
        if (Mirror* mirror = m.Get())
            SetCollider(mirror, true);
    engine::Vector3 p = Anchored(LineStart.Get());
    _from = LineStart;
    engine::Vector2 d = StartingDirection.Normalized();
    _index = 0;
    _points.clear();
    SetPoint(0, {p.x, p.y, 0.0f});
    for (const auto& m : _mirrors)
        if (Mirror* mirror = m.Get())
            Show(mirror->Sparks.Get(), false);
    while (_index < kCap)
    {
        const engine::Vector3 origin = _from ? _from->position() : engine::Vector3{};
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast({origin.x, origin.y}, d, engine::Physics2D::Infinity, RaycastMask);
        Mirror* m = hit && hit.collider ? hit.collider->GetGameObject()->GetComponent<Mirror>() : nullptr;
        // After a miss neither the origin nor the direction changes, so the following casts miss
        // as well and the line runs on, 200 units a step, up to the cap. This also overwrites
        // points left in the renderers by a longer earlier path.
        if (!m)
        {
            p = p + engine::Vector3{d.x, d.y, 0.0f} * kMiss;
            SetPoint(++_index, p);
            continue;
        }
        Show(m->Sparks.Get(), true);
        // The next ray starts at this mirror's centre and would hit its own collider. Leaving it
        // off for the rest of the trace also means a mirror is hit at most once, so the beam can't
        // circle.
        SetCollider(m, false);
        p = Anchored(m->GetTransform());
        _from = m->GetTransform();
        // An unrotated mirror has Normal (-1, 0) and Normal2 (0, -1). A beam going right, (1, 0),
        // is opposite to Normal and leaves downwards; one going up, (0, 1), leaves to the left. A
        // beam moving along either normal meets the back and gets a zero direction, so misses
        // after it repeat the same point and the line ends here.
        if (Same(d, m->Normal) || Same(d, m->Normal2))
            d = {0.0f, 0.0f};
        else if (Same(d, -m->Normal))
            d = m->Normal2;
        else
            d = m->Normal;
        SetPoint(++_index, p);
        if (m->IsFinish)
        {
            ModalSolved = true;
            // Trims points left from a longer path: a finish on the fourth hit has index 4, so
            // five points remain.
            SetCount(_index + 1);
            Anim(MainAnimator.Get(), 0, "start", false, 0.0f);
            OnCompleteUntil(MainAnimator.Get(), this, [this](engine::TrackEntry* e) {
                if (e->AnimationName() != "start")
                    return false;
                Anim(MainAnimator.Get(), 0, "loop2", true);
                return true;
            });
            Sfx(soundHelper.Get(), "Win");
            Close(true);
            return;
        }
    }
}

// The first call starts the exit. If a solve comes in while an unsolved exit is already running,
// that exit won't report it, so the board is told directly.
void LaserGame::Close(bool solved)
{
    SfxLoop(soundHelper.Get(), "Beam_Loop", false);
    Sfx(soundHelper.Get(), "Woosh");
    if (!_close)
    {
        _close = true;
        StartRoutine("exit", ExitRoutine(solved));
    }
    else if (solved)
    {
        if (location1pp::LaserBoard* board = LaserBoard.Get())
            board->OnSolved();
    }
}

// A solved panel stays up for 1.65 seconds, then takes 0.65 to leave. The board is told before the
// panel is deactivated, since deactivation comes last in the routine.
engine::Routine LaserGame::ExitRoutine(bool solved)
{
    if (solved)
        co_await engine::WaitForSeconds(1.65);
    if (engine::Animator* move = AnimatorMove.Get())
        move->Play("Disable");
    co_await engine::WaitForSeconds(0.65);
    if (solved)
        if (location1pp::LaserBoard* board = LaserBoard.Get())
            board->OnSolved();
    GetGameObject()->SetActive(false);
}

engine::Routine LaserGame::BeamRoutine()
{
    float offset = 0.0f;
    // Starting at 1 makes the first step wrap to 0, so the curves are read from their beginning.
    // After that the pulse repeats about once a second.
    float progress = 1.0f;
    // Read once for its colour; the alpha is replaced from Curve on each frame.
    const engine::Color base = Mat1 ? Mat1->GetColor("_Color") : engine::Color::White();
    while (true)
    {
        const float dt = engine::Time::deltaTime();
        offset -= 3.0f * dt;
        progress += dt;
        if (progress > 1.0f)
            progress = 0.0f;
        if (Mat1)
        {
            Mat1->SetTextureOffset("_MainTex", {offset, 0.0f});
            Mat1->SetColor("_Color", base.WithAlpha(Curve.Evaluate(progress)));
        }
        if (engine::LineRenderer* line = LineRenderer2.Get())
        {
            line->SetStartColor(engine::Color::White().WithAlpha(Curve.Evaluate(progress)));
            line->SetEndColor(engine::Color::White().WithAlpha(Curve.Evaluate(progress)));
        }
        if (engine::LineRenderer* line = LineRenderer3.Get())
        {
            line->SetStartColor(engine::Color::White().WithAlpha(Curve2.Evaluate(progress)));
            line->SetEndColor(engine::Color::White().WithAlpha(Curve2.Evaluate(progress)));
        }
        co_await engine::NextFrame();
    }
}

// ---- Mirror ----

engine::Vector2 Mirror::toZero(engine::Vector2 v)
{
    return {std::fabs(v.x) <= 0.1f ? 0.0f : v.x, std::fabs(v.y) <= 0.1f ? 0.0f : v.y};
}

// Derives the two open sides from the mirror's left and down axes. After a quarter turn, left (-1,
// 0) becomes (0, -1) and down (0, -1) becomes (1, 0).
void Mirror::ComputeNormals()
{
    const engine::Vector3 left = GetTransform()->TransformDirection({-1.0f, 0.0f, 0.0f});
    const engine::Vector3 down = GetTransform()->TransformDirection({0.0f, -1.0f, 0.0f});
    Normal = toZero(engine::Vector2{left.x, left.y}.Normalized());
    Normal2 = toZero(engine::Vector2{down.x, down.y}.Normalized());
}

void Mirror::Start()
{
    _rotation = StartRotation;
    GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, StartRotation});
    ComputeNormals();
    if (location1pp::LaserGame* game = LaserGame.Get())
        game->RegisterMirror(this);
}

void Mirror::OnPointerDown(engine::PointerEventData&) { Press(); }

void Mirror::Press()
{
    location1pp::LaserGame* game = LaserGame.Get();
    // Once the puzzle is solved the mirrors no longer respond, so the winning path stays on screen
    // during the exit.
    if (game && game->ModalSolved)
        return;
    Rotate();
    if ((game = LaserGame.Get()))
        game->Shoot();
}

// A press during a turn is not queued; the running quarter turn finishes first.
void Mirror::Rotate()
{
    if (!_moving)
        StartRoutine("turn", Turn());
}

engine::Routine Mirror::Turn()
{
    _moving = true;
    // The angle accumulates instead of being read back from the transform, so rounding doesn't
    // build up over repeated turns.
    _rotation += 90.0f;
    const engine::Quaternion from = GetTransform()->localRotation();
    const engine::Quaternion to = engine::Quaternion::Euler({0.0f, 0.0f, _rotation});
    float progress = 0.0f;
    while (true)
    {
        // Four per second makes a quarter turn last about 0.25 seconds.
        progress += 4.0f * engine::Time::deltaTime();
        if (progress > 1.0f)
        {
            GetTransform()->SetLocalRotation(to);
            // The normals change only once the exact end rotation is set, so a shot fired during
            // the turn still follows the old ones. The new shot must come after this line to see
            // the mirror's new direction.
            ComputeNormals();
            if (location1pp::LaserGame* game = LaserGame.Get())
                game->Shoot();
            _moving = false;
            co_return;
        }
        GetTransform()->SetLocalRotation(engine::Quaternion::Lerp(from, to, progress));
        co_await engine::NextFrame();
    }
}

} // namespace location1pp
