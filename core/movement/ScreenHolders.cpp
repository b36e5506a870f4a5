// Screen lists and screen-to-screen moves by buttons.

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/movement/Window0Startup.h"
#include "core/movement/WindowMapsHolder.h"
#include "core/movement/WindowsController.h"
#include "core/movement/WindowsHolder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/sequencer/PlayableDirector.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(WindowsHolder, "WindowsHolder")
{
    builder.Field("CurrentWindow", &WindowsHolder::CurrentWindow);
    builder.Field("_windows", &WindowsHolder::_windows);
    builder.Field("_windowPrefabs", &WindowsHolder::_windowPrefabs);
}

ENGINE_DEFINE_CLASS(WindowsController::Window, "WindowsController+Window")
{
    builder.Field("LeftSideWindow", &WindowsController::Window::LeftSideWindow);
    builder.Field("RightSideWindow", &WindowsController::Window::RightSideWindow);
    builder.Field("LeftPositionAppear", &WindowsController::Window::LeftPositionAppear);
    builder.Field("RightPositionAppear", &WindowsController::Window::RightPositionAppear);
    builder.Field("CameraPosition", &WindowsController::Window::CameraPosition);
}

ENGINE_DEFINE_CLASS(WindowsController, "WindowsController")
{
    builder.Field("Windows", &WindowsController::Windows);
    builder.Field("CurrentActiveWindow", &WindowsController::CurrentActiveWindow);
    builder.Field("CurrentActiveWindowObject", &WindowsController::CurrentActiveWindowObject);
    // The screen buttons have their OnClick bound to these two methods, so they are registered
    // along with the fields.
    builder.Method("MoveLeft", &WindowsController::MoveLeft);
    builder.Method("MoveRight", &WindowsController::MoveRight);
}

ENGINE_DEFINE_CLASS(WindowMapsHolder, "WindowMapsHolder") { builder.Field("Maps", &WindowMapsHolder::Maps); }

ENGINE_DEFINE_CLASS(Window0Startup, "Window0Startup")
{
    builder.Field("Director", &Window0Startup::Director);
    builder.Field("SoundHelper", &Window0Startup::SoundHelper);
    builder.Field("Started", &Window0Startup::Started);
}

void Window0Startup::Start()
{
    if (Started)
        return;
    // Set before anything else runs, so a repeated Start cannot play the opening twice.
    Started = true;
    // PlayOpening waits for the end of the frame before it plays the director, so the sound event
    // below goes out first.
    StartRoutine(PlayOpening());
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("start");
}

engine::Routine Window0Startup::PlayOpening()
{
    // The director and player are looked up only after this wait, so a player that registers
    // itself during this frame is still found.
    co_await engine::WaitForEndOfFrame();
    engine::PlayableDirector* director = Director.Get();
    if (!director)
    {
        // Leaving here, before the player is touched, keeps the player out of the cutscene state
        // when there is nothing to play.
        engine::Log::Warning(engine::Str("Window0Startup '", GetGameObject()->Name(), "': no director for the opening cutscene"));
        co_return;
    }
    if (PlayerCharacter* player = PlayerCharacter::Instance())
    {
        // An absolute end time, not a length: at time 12 a 30 second cutscene gives 42. It is
        // written before the transition so that the cutscene state can already read it.
        player->TimeForCutsceneToComplete = engine::Time::time() + static_cast<float>(director->duration());
        player->SetTransition(Transition::PlayerCutscene);
    }
    director->Play();
}

// ---------------------------------------------------------------- WindowsHolder

WindowsHolder* WindowsHolder::Instance() { return engine::Instance<WindowsHolder>::Peek(); }

// Fills the empty slots through GetWindow and leaves filled ones alone. A slot without a template
// logs an error there and stays empty, and the loop goes on.
void WindowsHolder::OnEnable()
{
    for (size_t i = 0; i < _windows.Length(); ++i)
        if (!_windows[i])
            GetWindow(static_cast<int>(i));
}

void WindowsHolder::Start()
{
    // The first holder registered wins and a later one destroys itself. One already pending
    // destruction does not count, so its replacement can take over.
    WindowsHolder* current = engine::Instance<WindowsHolder>::Peek();
    if (current && current != this && !current->IsDestroyPending())
    {
        engine::Engine::Destroy(this);
        return;
    }
    engine::Instance<WindowsHolder>::Register(this);
    OnWindowChanged();
}

// Takes the lowest active index: with screens 1 and 3 active, CurrentWindow becomes 1. When no
// screen is active it keeps its previous value.
void WindowsHolder::OnWindowChanged()
{
    for (size_t i = 0; i < _windows.Length(); ++i)
        if (engine::GameObject* w = _windows[i].Get(); w && w->ActiveSelf())
        {
            CurrentWindow = static_cast<int>(i);
            return;
        }
}

// Returns screen i, creating it from its template on first request. The result is null, with an
// error logged, for a bad index or a missing template.
engine::GameObject* WindowsHolder::GetWindow(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= _windows.Length())
    {
        Log::Error(Str("WindowsHolder: no screen ", i, " (", _windows.Length(), " screens)"));
        return nullptr;
    }
    size_t k = static_cast<size_t>(i);
    if (!_windows[k])
    {
        // The template list may be shorter than the screen list, so its length is tested
        // separately.
        if (k >= _windowPrefabs.Length() || _windowPrefabs[k].empty())
        {
            Log::Error(Str("WindowsHolder: screen ", i, " has no template"));
            return nullptr;
        }
        // Stored in the slot, so later calls return this same object instead of creating another.
        _windows[k] = engine::SceneManager::Get().Instantiate(_windowPrefabs[k], GetTransform());
    }
    return _windows[k].Get();
}

// ---------------------------------------------------------------- WindowsController

void WindowsController::Start()
{
    // An empty list is left alone, since index 0 would be out of range there too.
    if (Windows.Length() > 0 && (CurrentActiveWindow < 0 || static_cast<size_t>(CurrentActiveWindow) >= Windows.Length()))
    {
        // A restored index may come from another scene version: start on the first screen.
        Log::Warning(Str("WindowsController '", Name(), "': screen ", CurrentActiveWindow, " is out of range (",
                         Windows.Length(), " screens); using screen 0"));
        CurrentActiveWindow = 0;
    }
}

void WindowsController::MoveLeft() { Move(-1); }

void WindowsController::MoveRight() { Move(+1); }

// Moves one screen left (-1) or right (+1). The object to show comes from the current entry's side
// handle, while the placement data comes from the neighbouring entry, so Windows must be ordered
// left to right to match those handles.
void WindowsController::Move(int step)
{
    if (CurrentActiveWindow < 0 || static_cast<size_t>(CurrentActiveWindow) >= Windows.Length())
    {
        // This press only repairs the index; with a filled list, the next press moves from screen
        // 0.
        Log::Warning(Str("WindowsController '", Name(), "': screen ", CurrentActiveWindow, " is out of range; using screen 0"));
        CurrentActiveWindow = 0;
        return;
    }
    const std::shared_ptr<Window>& e = Windows[static_cast<size_t>(CurrentActiveWindow)];
    engine::GameObject* target = e ? (step < 0 ? e->LeftSideWindow.Get() : e->RightSideWindow.Get()) : nullptr;
    int next = CurrentActiveWindow + step;
    // Everything is checked before the first change, so a refused move leaves the old screen
    // showing. Moving left from screen 0 gives next = -1 and stops here.
    if (!target || next < 0 || static_cast<size_t>(next) >= Windows.Length() || !Windows[static_cast<size_t>(next)])
        return;
    if (engine::GameObject* current = CurrentActiveWindowObject.Get())
        current->SetActive(false);
    target->SetActive(true);
    CurrentActiveWindowObject = target;
    CurrentActiveWindow = next;
    const Window& w = *Windows[static_cast<size_t>(next)];
    // The player enters from the side facing the screen just left: going left from screen 2 lands
    // on screen 1 at its RightPositionAppear.
    engine::Vector2 appear = step < 0 ? w.RightPositionAppear : w.LeftPositionAppear;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        engine::Transform* t = p->Transform ? p->Transform.Get() : p->GetTransform();
        // Only x and y come from the screen data; the player keeps its own z, as the camera does
        // below.
        t->SetPosition({appear.x, appear.y, t->position().z});
    }
    if (engine::Camera* cam = engine::Camera::main())
    {
        engine::Transform* ct = cam->GetTransform();
        ct->SetPosition({w.CameraPosition.x, w.CameraPosition.y, ct->position().z});
    }
    // Done last, so the idle state starts with the player and camera already in their new places.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
}
