/*
 * Keeps the state of the rune sockets and the solved maze, and shows it on one skeleton: track 0
 * for the maze, tracks 1 to 3 for the sockets. The runes and the maze can be finished in either
 * order, and each ends in checkoutFinish, which sets the rotating mechanism accordingly.
 * LastAnimation later lights everything and turns the next use from the minigame into the
 * cutscene. Start rebuilds these stages from the saved flags.
 */
#include "locations/location1_prime/Maze.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/RotatingMechanism.h"
#include "locations/location1_prime/Spine.h"
#include "locations/location1_prime/Symbol.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Maze, "Location1_.Maze")
{
    builder.Field("MazeMinigame", &Maze::MazeMinigame).DontSave();
    builder.Field("RotatingMechanism", &Maze::RotatingMechanism).DontSave();
    builder.Field("Cutscene", &Maze::Cutscene).DontSave();
    builder.Field("Symbols", &Maze::Symbols).DontSave();
    builder.Field("StonesAnimator", &Maze::StonesAnimator).DontSave();
    builder.Field("SoundHelper", &Maze::SoundHelper).DontSave();
    builder.Private("_buttons", &Maze::_buttons);
    builder.Private("_completed", &Maze::_completed);
    builder.Private("_lastAction", &Maze::_lastAction);
}

namespace
{
// The held lit frame of a socket or of the maze.
constexpr float kLitFrame = 0.6f;

// Sockets 0 to 2 use the clips rune_4 to rune_6.
std::string SocketAnimation(int rune) { return "rune_" + std::to_string(rune + 4); }
} // namespace

void Maze::Start()
{
    InteractableObject::Start();
    // The loops below read three flags without a length check. With two saved flags, both are
    // copied and the third stays false.
    if (_buttons.Length() != 3)
    {
        engine::Log::Warning("Location1_.Maze: " + std::to_string(_buttons.Length()) +
                             " saved rune flags instead of 3; the missing ones count as not found");
        engine::Array<bool> fixed = engine::Array<bool>::New(3);
        for (size_t i = 0; i < 3 && i < _buttons.Length(); ++i)
            fixed[i] = _buttons[i];
        _buttons = fixed;
    }
    for (size_t i = 0; i < 3; ++i)
        if (_buttons[i] && i < Symbols.Length() && Symbols[i].Get())
            Symbols[i]->GetGameObject()->SetActive(false);
    // With both parts done the final lit state is shown directly, even if the save was made before
    // LastAnimation ran.
    if (AllRunes() && _completed)
    {
        spine::Set(StonesAnimator.Get(), 0, "all_bright", true);
        _lastAction = true;
        SetCollider(true);
        return;
    }
    // Puts each found rune straight into the frozen pose that freezeAnimation would have left.
    for (int i = 0; i < 3; ++i)
        if (_buttons[static_cast<size_t>(i)])
            if (engine::TrackEntry* e = spine::SetAtEnd(StonesAnimator.Get(), i + 1, SocketAnimation(i), kLitFrame))
                e->SetTimeScale(0.0f);
    // Solved but still short of runes: the maze cannot be opened again until the final lighting.
    if (_completed)
    {
        SetCollider(false);
        if (engine::TrackEntry* e = spine::Set(StonesAnimator.Get(), 0, "labirint2", true))
        {
            e->SetTrackTime(kLitFrame);
            e->SetTimeScale(0.0f);
        }
    }
}

void Maze::SetCollider(bool on)
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

int Maze::ActiveRunes() const
{
    int n = 0;
    for (bool b : _buttons)
        n += b ? 1 : 0;
    return n;
}

void Maze::OnUse()
{
    calls::Body("open_maze", true);
    calls::Sound(SoundHelper.Get(), calls::IsGirl() ? "maze_girl" : "maze_cube");
    if (!_lastAction)
    {
        if (engine::GameObject* m = MazeMinigame.Get())
            m->SetActive(true);
        return;
    }
    // Set before the cutscene starts, so that no save is taken partway through it.
    if (InputController* in = InputController::Instance())
        in->BlockSaves = true;
    if (Cutscene15* c = Cutscene.Get())
        c->StartCutscene();
}

void Maze::OnButton(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= _buttons.Length())
    {
        engine::Log::Warning("Location1_.Maze: no rune socket " + std::to_string(index));
        return;
    }
    // The flag is stored before the routine starts, because checkoutFinish reads it at the
    // routine's end.
    _buttons[static_cast<size_t>(index)] = true;
    spine::Set(StonesAnimator.Get(), index + 1, SocketAnimation(index), false);
    StartRoutine(freezeAnimation(index));
}

engine::Routine Maze::freezeAnimation(int index)
{
    // The clip starts at 0 and plays at normal speed, so waiting this many seconds stops it on the
    // lit frame.
    co_await engine::WaitForSeconds{kLitFrame};
    // Socket 0 is on track 1; the index -1 from OnSuccess gives track 0, the maze itself.
    if (engine::AnimationState* st = spine::StateOf(StonesAnimator.Get()))
        if (engine::TrackEntry* e = st->GetCurrent(index + 1))
            e->SetTimeScale(0.0f);
    checkoutFinish();
}

void Maze::checkoutFinish()
{
    Location1_::RotatingMechanism* m = RotatingMechanism.Get();
    if (!m)
        return;
    const bool runes = AllRunes();
    // Both parts done stops the mechanism and exactly one sets it turning; with neither, it is
    // left alone.
    if (runes && _completed)
        m->StopRotating();
    else if (runes != _completed)
        m->SetRotationSpeed(50.0f, 2.0f);
}

void Maze::OnSuccess()
{
    spine::Set(StonesAnimator.Get(), 0, "labirint2", true);
    StartRoutine(freezeAnimation(-1));
    SetCollider(false);
    // Still in time for checkoutFinish, which the routine started above reaches only after its
    // wait.
    _completed = true;
    if (Cutscene15* c = Cutscene.Get())
        c->SetMaze();
}

void Maze::LastAnimation()
{
    for (int track : {1, 2, 3, 0})
        spine::Empty(StonesAnimator.Get(), track, 0.2f);
    StartRoutine(lastAnimationDelay());
}

engine::Routine Maze::lastAnimationDelay()
{
    // Longer than the 0.2 second fade, so the tracks have faded out before they are cleared and
    // the final clip starts.
    co_await engine::WaitForSeconds{0.32};
    for (int track = 0; track < 4; ++track)
        spine::Empty(StonesAnimator.Get(), track, 0.0f);
    spine::Set(StonesAnimator.Get(), 0, "all_bright", true, 0.1f);
    // From here OnUse starts the cutscene, so the collider that OnSuccess turned off has to come
    // back.
    _lastAction = true;
    SetCollider(true);
    calls::Sound(SoundHelper.Get(), "all_bright");
}

} // namespace Location1_
